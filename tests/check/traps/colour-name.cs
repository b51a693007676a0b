colour-name.txt:1:12: warning: zelva nezná názvy barev: c bere tři čísla, červenou, zelenou a modrou složku, takže 'red' tu nic nedělá. [colour-name]
colour-name.txt:1:12: note: Napiš barvu jejími čísly: c(255, 0, 0).
colour-name.txt:1:12: warning: r tu nemá číslo, takže zelva použije číslo, které přečetla předtím: 1. [missing-number]
colour-name.txt:1:26: warning: zelva nezná názvy barev: c bere tři čísla, červenou, zelenou a modrou složku, takže 'červená' tu nic nedělá. [colour-name]
colour-name.txt:1:26: note: Napiš barvu jejími čísly: c(255, 0, 0).
colour-name.txt:1:43: warning: zelva se k 'c(Blue) f(10)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
colour-name.txt:1:43: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 7). Chyby výše některé z nich spotřebovaly.
