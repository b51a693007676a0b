source-order.txt:1:1: warning: 'F' není příkaz, takže se nic nestane. Velké písmeno není totéž co malé. [unknown-command]
source-order.txt:1:1: note: Napiš malé 'f'.
source-order.txt:1:1: note: Čísla za ním také nic nedělají.
source-order.txt:3:1: warning: zelva čte '# my square...' a příkaz 'f' dohromady jako jedno jméno, '#mysquaref'. To není žádný příkaz, takže se nic nestane. [hidden-command]
source-order.txt:3:1: note: zelva nemá komentáře. Komentář smaž.
source-order.txt:4:3: warning: zelva se k '10) r(010)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
source-order.txt:4:3: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 4). Chyby výše některé z nich spotřebovaly.
