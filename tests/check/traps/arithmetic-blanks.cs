arithmetic-blanks.txt:1:10: warning: zelva nepočítá: f použije 3 a '*50' se čte jako nový příkaz. [arithmetic]
arithmetic-blanks.txt:1:10: note: Spočítej to a napiš výsledek: f(150).
arithmetic-blanks.txt:1:27: warning: zelva nepočítá: l použije 90 a '/2' se čte jako nový příkaz. [arithmetic]
arithmetic-blanks.txt:1:27: note: Spočítej to a napiš výsledek: l(45).
arithmetic-blanks.txt:1:27: warning: zelva se k '/ 2) f(10)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
arithmetic-blanks.txt:1:27: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 5). Chyby výše některé z nich spotřebovaly.
