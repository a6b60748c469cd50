#include "UProzessor.h"

namespace {

// Two's-complement wrap-around without signed overflow.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t Mal(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Subtraction that never goes below 0: a subtrahend greater than the accumulator gives 0.
std::int32_t AbgerundetMinus(std::int32_t akku, std::int32_t x) {
    return x > akku ? 0 : Minus(akku, x);
}

bool Zelle(std::int32_t n) {
    return TDatenspeicher::GueltigerIndex(n);
}
bool Zeile(std::int32_t n) {
    return TProgrammspeicher::GueltigerIndex(n);
}

std::string Kopf(const TBefehl& befehl) {
    return "Fehler beim Ausführen des Befehls -" + std::string(befehl.KuerzelText()) + " " +
           std::to_string(befehl.Operand) + "- !\r";
}

constexpr const char* Schluss = "Programm wird abgebrochen.";

} // namespace

void TProzessor::Zuruecksetzen() {
    Akku = -1;
    BZ = -1;
    Befehlsregister = LeererBefehl();
    Protokollzeilen = 1;
}

void TProzessor::Starten() {
    BZ = 1;
    Holen();
}

void TProzessor::Abbrechen(TRegister& r, const std::string& meldung) {
    if (Meldungen)
        Meldungen->Meldung(meldung);
    r.BZ = -1;
}

template <bool Schnell>
bool TProzessor::Zellfehler(TRegister& r, const TBefehl& befehl, std::int32_t zelle) {
    if constexpr (Schnell)
        return false;
    Abbrechen(r, Kopf(befehl) + "Speicherzelle " + std::to_string(zelle) + " existiert nicht.\r" +
                     Schluss);
    return true;
}

template <bool Schnell>
bool TProzessor::Springen(TRegister& r, const TBefehl& befehl, std::int32_t ziel) {
    if (Zeile(ziel)) {
        r.BZ = ziel;
        return true;
    }
    if constexpr (Schnell)
        return false;
    if (ziel == -1 || ziel == -2)
        r.BZ = ziel; // -2 halts like "end", -1 stops without a message
    else
        Abbrechen(r, Kopf(befehl) + "Programmzeile " + std::to_string(ziel) +
                         " existiert nicht.\r" + Schluss);
    return true;
}

template <bool Schnell> bool TProzessor::Ausfuehren_(TRegister& r, const TBefehl& befehl) {
    using C = TBefehlsCode;
    const std::int32_t k = befehl.Operand;
    TDatenspeicher& d = *Datenspeicher;
    const std::int32_t weiter = r.BZ + 1;

    switch (befehl.Code) {
    case C::Add:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto c = d.Lesen(k); c >= 0) {
            r.Akku = Plus(r.Akku, c);
            r.BZ = weiter;
        }
        return true;
    case C::Cadd:
        r.Akku = Plus(r.Akku, k);
        r.BZ = weiter;
        return true;
    case C::Iadd:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(r, befehl, a);
            if (const auto c = d.Lesen(a); c >= 0) {
                r.Akku = Plus(r.Akku, c);
                r.BZ = weiter;
            }
        }
        return true;
    case C::Sub:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto c = d.Lesen(k); c >= 0) {
            r.Akku = AbgerundetMinus(r.Akku, c);
            r.BZ = weiter;
        }
        return true;
    case C::Csub:
        r.Akku = AbgerundetMinus(r.Akku, k);
        r.BZ = weiter;
        return true;
    case C::Isub: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        const auto a = d.Lesen(k);
        if (!Zelle(a))
            return Zellfehler<Schnell>(r, befehl, a);
        r.Akku = AbgerundetMinus(r.Akku, d.Lesen(a));
        r.BZ = weiter;
        return true;
    }
    case C::Mult:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto c = d.Lesen(k); c >= 0) {
            r.Akku = Mal(r.Akku, c);
            r.BZ = weiter;
        }
        return true;
    case C::Cmult:
        r.Akku = Mal(r.Akku, k);
        r.BZ = weiter;
        return true;
    case C::Imult: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        const auto a = d.Lesen(k);
        if (!Zelle(a))
            return Zellfehler<Schnell>(r, befehl, a);
        r.Akku = Mal(r.Akku, d.Lesen(a));
        r.BZ = weiter;
        return true;
    }
    case C::Div:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto c = d.Lesen(k); c > 0) {
            r.Akku = r.Akku / c; // c > 0: truncates toward zero, never overflows
            r.BZ = weiter;
        }
        return true;
    case C::Cdiv:
        if (k > 0) {
            r.Akku = r.Akku / k;
            r.BZ = weiter;
        }
        return true;
    case C::Idiv:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(r, befehl, a);
            if (const auto c = d.Lesen(a); c > 0) {
                r.Akku = r.Akku / c;
                r.BZ = weiter;
            }
        }
        return true;
    case C::Load:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        r.Akku = d.Lesen(k);
        r.BZ = weiter;
        return true;
    case C::Cload:
        r.Akku = k;
        r.BZ = weiter;
        return true;
    case C::Iload:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(r, befehl, a);
            r.Akku = d.Lesen(a);
            r.BZ = weiter;
        }
        return true;
    case C::Store:
    case C::Istore: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        std::int32_t ziel = k;
        if (befehl.Code == C::Istore) {
            ziel = d.Lesen(k);
            if (ziel <= 0) {
                if constexpr (Schnell)
                    return false;
                Abbrechen(r, "Fehler beim Ausführen des Befehls -istore " + std::to_string(k) +
                                 "- !\rIn Speicherzelle " + std::to_string(k) +
                                 " ist kein Wert gespeichert.\r" + Schluss);
                return true;
            }
            if (!Zelle(ziel))
                return Zellfehler<Schnell>(r, befehl, ziel);
        }
        if (r.Protokollzeilen - 1 >= ProtokollGrenze) {
            if constexpr (Schnell)
                return false;
            Abbrechen(r, "Das Speicherprotokoll ist voll (" + std::to_string(ProtokollGrenze) +
                             " Zeilen).\r" + Schluss);
            return true;
        }
        d.Schreiben(ziel, r.Akku);
        ++r.Protokollzeilen;
        r.BZ = weiter;
        return true;
    }
    case C::Goto:
        return Springen<Schnell>(r, befehl, k);
    case C::Igoto:
        if (!Zelle(k))
            return Zellfehler<Schnell>(r, befehl, k);
        if (const auto ziel = d.Lesen(k); ziel > 0)
            return Springen<Schnell>(r, befehl, ziel);
        return true;
    case C::Jzero:
        if (r.Akku == 0)
            return Springen<Schnell>(r, befehl, k);
        r.BZ = weiter;
        return true;
    case C::End:
        if constexpr (Schnell)
            return false;
        r.BZ = -2;
        return true;
    case C::Kom:
        r.BZ = weiter;
        return true;
    case C::Keiner:
        return true;
    }
    return true;
}

void TProzessor::Ausfuehren() {
    TRegister r{Akku, BZ, Protokollzeilen};
    Ausfuehren_<false>(r, Befehlsregister);
    Akku = r.Akku;
    BZ = r.BZ;
    Protokollzeilen = r.Protokollzeilen;
}

std::int64_t TProzessor::Laufen(std::int64_t n) {
    // The registers live in locals and the instruction is read in place from program
    // memory; only the stop writes them back.
    TRegister r{Akku, BZ, Protokollzeilen};
    const TBefehl* befehl = &Befehlsregister;
    std::int64_t i = 0;
    while (i < n) {
        if (!Ausfuehren_<true>(r, *befehl))
            break;
        ++i;
        const TBefehlsCode code = befehl->Code;
        befehl = &Programmspeicher->Platz(r.BZ);
        if (code == TBefehlsCode::Store || code == TBefehlsCode::Istore)
            break;
    }
    Akku = r.Akku;
    BZ = r.BZ;
    Protokollzeilen = r.Protokollzeilen;
    Befehlsregister = *befehl;
    return i;
}
