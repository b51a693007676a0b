pen-after-moves.txt:1:1: warning: Nic se nenakreslí: pero se položí až po posledním pohybu. [pen-up]
pen-after-moves.txt:2:1: note: Tady se pero položí. Přesuň toto p před první f.
