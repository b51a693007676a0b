colour-without-commas.txt:1:8: warning: Chybějí čárky, takže zelva čte '0 0 255' jako jedno číslo a c dostane málo čísel. [missing-commas]
colour-without-commas.txt:1:8: note: Dej mezi čísla čárky: 0, 0, 255.
