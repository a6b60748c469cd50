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

void TProzessor::Abbrechen(const std::string& meldung) {
    if (Meldungen)
        Meldungen->Meldung(meldung);
    BZ = -1;
}

template <bool Schnell> bool TProzessor::Zellfehler(std::int32_t zelle) {
    if constexpr (Schnell)
        return false;
    Abbrechen(Kopf(Befehlsregister) + "Speicherzelle " + std::to_string(zelle) +
              " existiert nicht.\r" + Schluss);
    return true;
}

template <bool Schnell> bool TProzessor::Springen(std::int32_t ziel) {
    if (Zeile(ziel)) {
        BZ = ziel;
        return true;
    }
    if constexpr (Schnell)
        return false;
    if (ziel == -1 || ziel == -2)
        BZ = ziel; // -2 halts like "end", -1 stops without a message
    else
        Abbrechen(Kopf(Befehlsregister) + "Programmzeile " + std::to_string(ziel) +
                  " existiert nicht.\r" + Schluss);
    return true;
}

template <bool Schnell> bool TProzessor::Ausfuehren_() {
    using C = TBefehlsCode;
    const std::int32_t k = Befehlsregister.Operand;
    TDatenspeicher& d = *Datenspeicher;
    const std::int32_t weiter = BZ + 1;

    switch (Befehlsregister.Code) {
    case C::Add:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto c = d.Lesen(k); c >= 0) {
            Akku = Plus(Akku, c);
            BZ = weiter;
        }
        return true;
    case C::Cadd:
        Akku = Plus(Akku, k);
        BZ = weiter;
        return true;
    case C::Iadd:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(a);
            if (const auto c = d.Lesen(a); c >= 0) {
                Akku = Plus(Akku, c);
                BZ = weiter;
            }
        }
        return true;
    case C::Sub:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto c = d.Lesen(k); c >= 0) {
            Akku = AbgerundetMinus(Akku, c);
            BZ = weiter;
        }
        return true;
    case C::Csub:
        Akku = AbgerundetMinus(Akku, k);
        BZ = weiter;
        return true;
    case C::Isub: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        const auto a = d.Lesen(k);
        if (!Zelle(a))
            return Zellfehler<Schnell>(a);
        Akku = AbgerundetMinus(Akku, d.Lesen(a));
        BZ = weiter;
        return true;
    }
    case C::Mult:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto c = d.Lesen(k); c >= 0) {
            Akku = Mal(Akku, c);
            BZ = weiter;
        }
        return true;
    case C::Cmult:
        Akku = Mal(Akku, k);
        BZ = weiter;
        return true;
    case C::Imult: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        const auto a = d.Lesen(k);
        if (!Zelle(a))
            return Zellfehler<Schnell>(a);
        Akku = Mal(Akku, d.Lesen(a));
        BZ = weiter;
        return true;
    }
    case C::Div:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto c = d.Lesen(k); c > 0) {
            Akku = Akku / c; // c > 0: truncates toward zero, never overflows
            BZ = weiter;
        }
        return true;
    case C::Cdiv:
        if (k > 0) {
            Akku = Akku / k;
            BZ = weiter;
        }
        return true;
    case C::Idiv:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(a);
            if (const auto c = d.Lesen(a); c > 0) {
                Akku = Akku / c;
                BZ = weiter;
            }
        }
        return true;
    case C::Load:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        Akku = d.Lesen(k);
        BZ = weiter;
        return true;
    case C::Cload:
        Akku = k;
        BZ = weiter;
        return true;
    case C::Iload:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto a = d.Lesen(k); a >= 0) {
            if (!Zelle(a))
                return Zellfehler<Schnell>(a);
            Akku = d.Lesen(a);
            BZ = weiter;
        }
        return true;
    case C::Store:
    case C::Istore: {
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        std::int32_t ziel = k;
        if (Befehlsregister.Code == C::Istore) {
            ziel = d.Lesen(k);
            if (ziel <= 0) {
                if constexpr (Schnell)
                    return false;
                Abbrechen("Fehler beim Ausführen des Befehls -istore " + std::to_string(k) +
                          "- !\rIn Speicherzelle " + std::to_string(k) +
                          " ist kein Wert gespeichert.\r" + Schluss);
                return true;
            }
            if (!Zelle(ziel))
                return Zellfehler<Schnell>(ziel);
        }
        if (Protokollzeilen - 1 >= ProtokollGrenze) {
            if constexpr (Schnell)
                return false;
            Abbrechen("Das Speicherprotokoll ist voll (" + std::to_string(ProtokollGrenze) +
                      " Zeilen).\r" + Schluss);
            return true;
        }
        d.Schreiben(ziel, Akku);
        ++Protokollzeilen;
        BZ = weiter;
        return true;
    }
    case C::Goto:
        return Springen<Schnell>(k);
    case C::Igoto:
        if (!Zelle(k))
            return Zellfehler<Schnell>(k);
        if (const auto ziel = d.Lesen(k); ziel > 0)
            return Springen<Schnell>(ziel);
        return true;
    case C::Jzero:
        if (Akku == 0)
            return Springen<Schnell>(k);
        BZ = weiter;
        return true;
    case C::End:
        if constexpr (Schnell)
            return false;
        BZ = -2;
        return true;
    case C::Kom:
        BZ = weiter;
        return true;
    case C::Keiner:
        return true;
    }
    return true;
}

std::int64_t TProzessor::Laufen(std::int64_t n) {
    std::int64_t i = 0;
    while (i < n) {
        const TBefehlsCode code = Befehlsregister.Code;
        if (!Ausfuehren_<true>())
            break;
        Holen();
        ++i;
        if (code == TBefehlsCode::Store || code == TBefehlsCode::Istore)
            break;
    }
    return i;
}

template bool TProzessor::Ausfuehren_<false>();
template bool TProzessor::Ausfuehren_<true>();
