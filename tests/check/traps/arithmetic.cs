arithmetic.txt:1:9: warning: zelva nepočítá: f použije 3 a '*50' se čte jako nový příkaz. [arithmetic]
arithmetic.txt:1:9: note: Spočítej to a napiš výsledek: f(150).
arithmetic.txt:1:24: warning: zelva nepočítá: f použije 50 a '+50' se čte jako nový příkaz. [arithmetic]
arithmetic.txt:1:24: note: Spočítej to a napiš výsledek: f(100).
arithmetic.txt:1:29: warning: zelva se k 'r(90) f(100/3)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
arithmetic.txt:1:29: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 6). Chyby výše některé z nich spotřebovaly.
