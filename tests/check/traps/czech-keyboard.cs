czech-keyboard.txt:1:3: warning: 'ě' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. p zůstane u čísla, které zelva přečetla předtím: 0. [czech-keyboard]
czech-keyboard.txt:1:3: note: Číslice piš se Shiftem, nebo na numerické klávesnici: p(2).
czech-keyboard.txt:1:14: warning: '+éé' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. f zůstane u čísla, které zelva přečetla předtím: 1. [czech-keyboard]
czech-keyboard.txt:1:14: note: Číslice piš se Shiftem, nebo na numerické klávesnici: f(100).
czech-keyboard.txt:1:15: warning: zelva se k 'éé) r(íé)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
czech-keyboard.txt:1:15: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 4). Chyby výše některé z nich spotřebovaly.
