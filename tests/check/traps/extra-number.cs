extra-number.txt:1:12: warning: f bere jen jedno číslo, takže zelva čte přebývající '20' jako nový příkaz. To není žádný příkaz, takže se nic nestane. [extra-text]
extra-number.txt:1:12: note: Napiš jedno číslo, například f(100).
extra-number.txt:1:16: warning: zelva se k 'f(5)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
extra-number.txt:1:16: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 3). Chyby výše některé z nich spotřebovaly.
