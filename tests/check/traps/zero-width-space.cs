zero-width-space.txt:1:11: warning: zelva čte '<mezera nulové šířky> ' a příkaz 'r' dohromady jako jedno jméno, '<mezera nulové šířky>r'. To není žádný příkaz, takže se nic nestane. [hidden-command]
zero-width-space.txt:1:11: note: Tady, na 1:11, je neviditelný znak (mezera nulové šířky). Vypadá jako mezera, ale mezera to není. Smaž ho a napiš obyčejnou mezeru.
zero-width-space.txt:1:17: warning: zelva se k '90)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
zero-width-space.txt:1:17: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 3). Chyby výše některé z nich spotřebovaly.
