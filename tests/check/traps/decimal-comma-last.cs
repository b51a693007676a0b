decimal-comma-last.txt:2:5: warning: zelva bere jen celá čísla. Z 50,5 se stane 50 a 5 za čárkou není příkaz, takže nic nedělá. [number-cut]
decimal-comma-last.txt:2:5: note: Napiš celé číslo bez čárky, například f(50).
