pen-zero.txt:1:6: warning: Nic se nenakreslí: pero se nikdy nepoloží. p(0) pero zvedá, protože pero položí jen číslo větší než 0. [pen-up]
pen-zero.txt:1:1: note: Tady p(0) zvedá pero. Napiš místo toho p(1), nebo větší číslo pro tlustší pero.
