utf8-letters.txt:1:8: warning: '1é' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. f použije 1 a zbytek se čte jako nový příkaz. [czech-keyboard]
utf8-letters.txt:1:8: note: Číslice piš se Shiftem, nebo na numerické klávesnici: f(10).
utf8-letters.txt:2:1: warning: f tu nemá číslo, takže zelva použije číslo, které přečetla předtím: 90. [missing-number]
utf8-letters.txt:2:1: note: zelva nemá proměnné. Napiš přímo číslo, například f(100).
utf8-letters.txt:2:15: warning: 'ě' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. l zůstane u čísla, které zelva přečetla předtím: 90. [czech-keyboard]
utf8-letters.txt:2:15: note: Číslice piš se Shiftem, nebo na numerické klávesnici: l(2).
utf8-letters.txt:2:15: warning: zelva se k 'ě)\nf(50\xE8) vpřed(100) // Štěpánka' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
utf8-letters.txt:2:15: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 7). Chyby výše některé z nich spotřebovaly.
