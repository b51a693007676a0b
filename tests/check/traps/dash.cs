dash.txt:1:8: warning: '−' je pomlčka, ne znaménko minus, které zelva čte, takže f zůstane u čísla, které zelva přečetla předtím: 1. [dash]
dash.txt:1:8: note: Minus napiš klávesou '-': f(-100).
dash.txt:1:22: warning: zelva se k 'f(–50)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
dash.txt:1:22: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 4). Chyby výše některé z nich spotřebovaly.
