czech-keyboard-after-digits.txt:1:8: warning: '1éé' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. f použije 1 a zbytek se čte jako nový příkaz. [czech-keyboard]
czech-keyboard-after-digits.txt:1:8: note: Číslice piš se Shiftem, nebo na numerické klávesnici: f(100).
czech-keyboard-after-digits.txt:1:23: warning: '4 5é' není číslo: na české klávesnici píše horní řada bez Shiftu písmena. l použije 45 a zbytek se čte jako nový příkaz. [czech-keyboard]
czech-keyboard-after-digits.txt:1:23: note: Číslice piš se Shiftem, nebo na numerické klávesnici: l(450).
czech-keyboard-after-digits.txt:1:26: warning: zelva se k 'é) f(10)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
czech-keyboard-after-digits.txt:1:26: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 5). Chyby výše některé z nich spotřebovaly.
