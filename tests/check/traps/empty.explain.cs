empty.txt: V tomto skriptu nejsou žádné příkazy, takže není co vysvětlovat.
