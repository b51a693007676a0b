no-break-space.txt:1:5: warning: zelva čte '<nezlomitelná mezera>' a příkaz 'f' dohromady jako jedno jméno, '<nezlomitelná mezera>f'. To není žádný příkaz, takže se nic nestane. [hidden-command]
no-break-space.txt:1:5: note: Tady, na 1:5, je neviditelný znak (nezlomitelná mezera). Vypadá jako mezera, ale mezera to není. Smaž ho a napiš obyčejnou mezeru.
no-break-space.txt:1:9: warning: zelva se k '100)' ani ničemu dalšímu nedostane, takže se nic z toho nenakreslí. [never-read]
no-break-space.txt:1:9: note: zelva přečte jeden příkaz za každou ')' ve skriptu (tady 2). Chyby výše některé z nich spotřebovaly.
