empty.txt:1:1: warning: V tomto skriptu nejsou žádné příkazy, takže se nic nenakreslí. [empty]
empty.txt:1:1: note: Příkazy vypadají takhle: p(1) f(100) r(90).
