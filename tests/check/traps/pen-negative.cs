pen-negative.txt:2:1: warning: Nic se nenakreslí: pero se nikdy nepoloží. p(-1) pero zvedá, protože pero položí jen číslo větší než 0. [pen-up]
pen-negative.txt:1:1: note: Tady p(-1) zvedá pero. Napiš místo toho p(1), nebo větší číslo pro tlustší pero.
