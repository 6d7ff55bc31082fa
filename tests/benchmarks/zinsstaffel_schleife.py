#!/usr/bin/env python3
"""The interest statement of the interest-scale window as a plain Python loop.

A yardstick for the window's run, not a second implementation of it: it reads
the payment and condition files, writes the yearly crediting dates up to the
closing date, merges the three by date, completes the statement under the
30/360 German day count with the two-rate split, and writes it as 129-byte
records. Other crediting periods and day counts are left out.

    zinsstaffel_schleife.py PAYMENTS CONDITIONS TARGET CLOSING_DATE

Prints the loop's own time in milliseconds (the interpreter's start left out)
and the statement's final balance.
"""

import math
import struct
import sys
import time

# Satzart, Vorgang, Datum, Sortdatum, Betrag, Guthabenzins1, Guthabenzins2,
# Guthabenlinie, Kreditzins1, Kreditzins2, Kreditlinie, BasisZinssatz2,
# Reserve, Tage, Zinsen, KumZinsen, Zinsgutschrift, Kontostand.
SATZ = struct.Struct("<h25s10s10sdffdffdhiidddd")
assert SATZ.size == 129

ZAHLUNG, KONDITIONEN, GUTSCHRIFT = 1, 2, 3
ERSCHÖPFT = 99991231


def lesen(pfad):
    with open(pfad, "rb") as datei:
        daten = datei.read()
    return list(SATZ.iter_unpack(daten[: len(daten) // SATZ.size * SATZ.size]))


def schlüssel(datum):
    """b'dd.mm.yyyy' as the number yyyymmdd."""
    return int(datum[6:10] + datum[3:5] + datum[0:2])


def tag360(schlüssel):
    """The date's day number under 30/360, German method: differences of two
    such numbers are the days between the dates."""
    jahr, monat, tag = schlüssel // 10000, schlüssel // 100 % 100, schlüssel % 100
    if monat == 2 and tag >= (29 if jahr % 4 == 0 and (jahr % 100 != 0 or jahr % 400 == 0) else 28):
        tag = 30
    elif tag == 31:
        tag = 30
    return 360 * jahr + 30 * monat + tag


def main():
    zahlungsdatei, zinsdatei, ziel, kontodatum = sys.argv[1:5]
    beginn = time.perf_counter()

    zahlungen = lesen(zahlungsdatei)
    konditionen = lesen(zinsdatei)
    zahlungen.sort(key=lambda s: s[3])
    konditionen.sort(key=lambda s: s[3])
    k = schlüssel(kontodatum.encode("ascii"))

    # Year ends from the first one, on or after the first payment, while they
    # lie before the closing date; then the closing date itself, which alone
    # stands when it lies before the first year end.
    jahr = schlüssel(zahlungen[0][2]) // 10000
    termine = [jahr * 10000 + 1231]
    while termine[-1] + 10000 < k:
        termine.append(termine[-1] + 10000)
    termine = [k] if k < termine[0] else termine + [k]
    leer25, leer10 = b" " * 25, b" " * 10
    termine = [(GUTSCHRIFT, leer25, b"%02d.%02d.%04d" % (t % 100, t // 100 % 100, t // 10000), leer10)
               + (0.0,) * 7 + (0, 0, 0) + (0.0,) * 4 for t in termine]

    # Merge by date: on equal dates a condition, then a payment, then a
    # crediting date; nothing after the closing date.
    z = [(schlüssel(s[2]), s) for s in zahlungen] + [(ERSCHÖPFT, None)]
    c = [(schlüssel(s[2]), s) for s in konditionen] + [(ERSCHÖPFT, None)]
    g = [(schlüssel(s[2]), s) for s in termine] + [(ERSCHÖPFT, None)]
    staffel = []
    iz = ic = ig = 0
    while True:
        p, q, r = z[iz][0], c[ic][0], g[ig][0]
        if p < q and p <= r:
            eintrag = z[iz]
            iz += 1
        elif q <= p and q <= r and q != ERSCHÖPFT:
            eintrag = c[ic]
            ic += 1
        elif r != ERSCHÖPFT:
            eintrag = g[ig]
            ig += 1
        else:
            break
        if eintrag[0] > k:
            break
        staffel.append(eintrag)

    # The statement: each record's days and interest up to the next one.
    aus = []
    pack = SATZ.pack
    n = len(staffel)
    tage = [tag360(d) for d, _ in staffel] + [tag360(staffel[-1][0])]
    konto = kum = 0.0
    gz1 = gz2 = glinie = kz1 = kz2 = klinie = 0.0
    basis = 0
    for t in range(n):
        s = staffel[t][1]
        art, betrag, gutschrift = s[0], s[4], s[16]
        if art == KONDITIONEN:
            gz1, gz2, glinie, kz1, kz2, klinie, basis = s[5:12]
            betrag = 0.0
        elif art == GUTSCHRIFT:
            konto += kum
            gutschrift = kum
        else:
            konto += betrag
            gutschrift = 0.0
        dauer = tage[t + 1 if t + 1 < n else t] - tage[t]
        if konto < 0:
            if -konto < klinie:
                zinsen = konto * (kz1 / 100.0) * dauer / 360.0
            elif basis == 1:
                zinsen = konto * (kz2 / 100.0) * dauer / 360.0
            else:
                zinsen = 0.0 + -klinie * (kz1 / 100.0) * dauer / 360.0 + (konto + klinie) * (kz2 / 100.0) * dauer / 360.0
        elif konto < glinie:
            zinsen = konto * (gz1 / 100.0) * dauer / 360.0
        elif basis == 1:
            zinsen = konto * (gz2 / 100.0) * dauer / 360.0
        else:
            zinsen = 0.0 + glinie * (gz1 / 100.0) * dauer / 360.0 + (konto - glinie) * (gz2 / 100.0) * dauer / 360.0
        zinsen = math.floor(zinsen * 100 + 0.5) / 100
        kum = zinsen if art == GUTSCHRIFT or t == 0 else kum + zinsen
        aus.append(pack(art, s[1], s[2], s[3], betrag, gz1, gz2, glinie, kz1, kz2, klinie, basis, s[12], dauer,
                        zinsen, kum, gutschrift, konto))

    with open(ziel, "wb") as datei:
        datei.write(b"".join(aus))

    dauer = (time.perf_counter() - beginn) * 1000
    print("%.3f %.2f" % (dauer, konto))


if __name__ == "__main__":
    main()
