decimal-comma.txt:1:10: warning: zelva bere jen celá čísla. Z 50,5 se stane 50 a 5 za čárkou není příkaz, takže nic nedělá. [number-cut]
decimal-comma.txt:1:10: note: Napiš celé číslo bez čárky, například f(50).
decimal-comma.txt:1:14: warning: zelva se k 'r(90)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
decimal-comma.txt:1:14: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 3). Chyby výše některé z nich spotřebovaly.
