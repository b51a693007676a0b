first-letter.txt:1:6: warning: zelva se u 'pd' dívá jen na první písmeno. Je to tedy p: pero. [name-read-as]
first-letter.txt:1:6: note: Pero položíš příkazem p(1), nebo p(5) pro tlusté pero.
