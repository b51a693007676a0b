utf8-letters.txt:1:1: p 1: pero dole, šířka 1
utf8-letters.txt:1:6: f 1: čára z (350, 350) do (350, 349)
utf8-letters.txt:1:9: é: není příkaz: nic se nestane
utf8-letters.txt:1:13: r 90: otočka na směr 0
utf8-letters.txt:2:1: f (90): čára z (350, 349) do (440, 349)
utf8-letters.txt:2:3: šířka: není příkaz: nic se nestane
utf8-letters.txt:2:13: l (90): otočka na směr -90
