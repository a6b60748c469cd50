#include "UProzessor.h"

#include "UBefehlssatz.h"

namespace {

// The registers an instruction changes; a run keeps them in locals.
struct TRegister {
    std::int32_t Akku;
    std::int32_t BZ;
    std::int32_t Protokollzeilen;
    std::int32_t LetzteSpeicherzelle;
};

// What an instruction works on besides the registers.
struct TUmgebung {
    TDatenspeicher& Daten;
    std::int32_t ProtokollGrenze;
};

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

// Ends a step with a run-time error. A fast step declines instead (false, nothing changed)
// and leaves the step to the single step, which stops the program and reports the error.
template <bool Schnell>
bool Abbrechen(TRegister& r, TLaufzeitfehler& fehler, TFehlerart art, std::int32_t nummer) {
    if constexpr (Schnell) {
        return false;
    } else {
        r.BZ = -1;
        fehler.Art = art;
        fehler.Nummer = nummer;
        return true;
    }
}

enum class THolung : std::uint8_t {
    Da,
    Wirkungslos, // the address check failed: the step does nothing
    Fehler,
};

struct TOperand {
    THolung Holung;
    // Da: the value, or for a write the cell to write to. Fehler: the number of the message.
    std::int32_t Wert;
    TFehlerart Fehler;
};

// The operand by the row's form. Every cell used is range-checked here, in the order the
// errors are reported: k first, then c[k] if the address check lets it through.
template <TOperandform Form, TZugriff Zugriff, TAdresspruefung Adresse>
TOperand OperandHolen(const TDatenspeicher& d, std::int32_t k) {
    constexpr bool Schreiben = Zugriff == TZugriff::Schreiben;
    if constexpr (Form == TOperandform::Ohne || Form == TOperandform::Konstante) {
        return {THolung::Da, k, TFehlerart::Keiner};
    } else {
        if (!Zelle(k))
            return {THolung::Fehler, k, TFehlerart::ZelleFehlt};
        if constexpr (Form == TOperandform::Direkt) {
            return {THolung::Da, Schreiben ? k : d.LesenUngeprueft(k), TFehlerart::Keiner};
        } else {
            const std::int32_t a = d.LesenUngeprueft(k);
            if constexpr (Adresse == TAdresspruefung::NichtNegativ) {
                if (a < 0)
                    return {THolung::Wirkungslos, 0, TFehlerart::Keiner};
            } else if constexpr (Adresse == TAdresspruefung::IstoreRegel) {
                if (a <= 0)
                    return {THolung::Fehler, k, TFehlerart::IstoreLeer};
            }
            if (!Zelle(a))
                return {THolung::Fehler, a, TFehlerart::ZelleFehlt};
            return {THolung::Da, Schreiben ? a : d.LesenUngeprueft(a), TFehlerart::Keiner};
        }
    }
}

template <bool Schnell> bool Springen(TRegister& r, TLaufzeitfehler& fehler, std::int32_t ziel) {
    if (Zeile(ziel)) {
        r.BZ = ziel;
        return true;
    }
    if constexpr (Schnell)
        return false;
    if (ziel == -1 || ziel == -2) {
        r.BZ = ziel; // -2 halts like "end", -1 stops without a message
        return true;
    }
    return Abbrechen<Schnell>(r, fehler, TFehlerart::ZeileFehlt, ziel);
}

// One instruction, its row of UBefehle.def given as template arguments: fetch the operand,
// check its value, apply the operation. A failed check leaves the machine on its line.
// With Schnell, a step that would end the program, stop it or report an error is not
// executed and false is returned.
template <bool Schnell, TOperandform Form, TZugriff Zugriff, TAdresspruefung Adresse,
          TWertpruefung Wert, TOperation Operation>
inline bool Schritt(TRegister& r, TUmgebung& u, std::int32_t k, TLaufzeitfehler& fehler) {
    const TOperand o = OperandHolen<Form, Zugriff, Adresse>(u.Daten, k);
    switch (o.Holung) {
    case THolung::Da:
        break;
    case THolung::Wirkungslos:
        return true;
    case THolung::Fehler:
        return Abbrechen<Schnell>(r, fehler, o.Fehler, o.Wert);
    }
    const std::int32_t x = o.Wert;
    if constexpr (Wert == TWertpruefung::NichtNegativ) {
        if (x < 0)
            return true;
    } else if constexpr (Wert == TWertpruefung::Positiv) {
        if (x <= 0)
            return true;
    }

    const std::int32_t weiter = r.BZ + 1;
    if constexpr (Operation == TOperation::Addieren) {
        r.Akku = Plus(r.Akku, x);
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Subtrahieren) {
        r.Akku = AbgerundetMinus(r.Akku, x);
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Multiplizieren) {
        r.Akku = Mal(r.Akku, x);
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Dividieren) {
        static_assert(Wert == TWertpruefung::Positiv, "a divisor below 1 could trap");
        r.Akku = r.Akku / x; // x > 0: truncates toward zero, never overflows
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Laden) {
        r.Akku = x;
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Speichern) {
        if (r.Protokollzeilen - 1 >= u.ProtokollGrenze)
            return Abbrechen<Schnell>(r, fehler, TFehlerart::ProtokollVoll, u.ProtokollGrenze);
        u.Daten.SchreibenUngeprueft(x, r.Akku);
        ++r.Protokollzeilen;
        r.LetzteSpeicherzelle = x;
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Springen) {
        return Springen<Schnell>(r, fehler, x);
    } else if constexpr (Operation == TOperation::SpringenBeiNull) {
        if (r.Akku == 0)
            return Springen<Schnell>(r, fehler, x);
        r.BZ = weiter;
    } else if constexpr (Operation == TOperation::Beenden) {
        if constexpr (Schnell)
            return false;
        r.BZ = -2;
    } else if constexpr (Operation == TOperation::NaechsteZeile) {
        r.BZ = weiter;
    } else {
        static_assert(Operation == TOperation::Nichts, "an operation without its code");
    }
    return true;
}

// The row's step as one expression, for the switches below.
#define ZK_SCHRITT(schnell, operand, zugriff, adresse, wert, operation)                            \
    Schritt<schnell, TOperandform::operand, TZugriff::zugriff, TAdresspruefung::adresse,           \
            TWertpruefung::wert, TOperation::operation>

template <bool Schnell>
bool Ausfuehren_(TRegister& r, TUmgebung& u, const TBefehl& befehl, TLaufzeitfehler& fehler) {
    switch (befehl.Code) {
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation)                       \
    case TBefehlsCode::code:                                                                       \
        return ZK_SCHRITT(Schnell, operand, zugriff, adresse, wert,                                \
                          operation)(r, u, befehl.Operand, fehler);
#include "UBefehle.def"
#undef ZK_BEFEHL
    }
    return true;
}

// Up to n fast steps from befehl on; befehl follows the program counter. Geprueft fetches
// with a range check, for a processor that does not stand in its program. A declined step
// ends the run before it, a store right after it.
template <bool Geprueft>
inline std::int64_t SchnellLaufen(TRegister& r, TUmgebung& u, const TProgrammspeicher& p,
                                  const TBefehl*& befehl, std::int64_t n) {
    TLaufzeitfehler unbenutzt; // a fast step declines instead of reporting
    const auto holen = [&p](std::int32_t bz) {
        if constexpr (Geprueft)
            return &p.Platz(bz);
        else
            return &p.PlatzUngeprueft(bz);
    };
    for (std::int64_t i = 0; i < n; ++i) {
        switch (befehl->Code) {
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation)                       \
    case TBefehlsCode::code:                                                                       \
        if (!ZK_SCHRITT(true, operand, zugriff, adresse, wert, operation)(r, u, befehl->Operand,   \
                                                                          unbenutzt))              \
            return i;                                                                              \
        befehl = holen(r.BZ);                                                                      \
        if constexpr (TOperation::operation == TOperation::Speichern)                              \
            return i + 1;                                                                          \
        break;
#include "UBefehle.def"
#undef ZK_BEFEHL
        }
    }
    return n;
}

} // namespace

void TProzessor::Zuruecksetzen() {
    Akku = -1;
    BZ = -1;
    Befehlsregister = LeererBefehl();
    Protokollzeilen = 1;
    LetzteSpeicherzelle = 0;
}

void TProzessor::Starten() {
    BZ = 1;
    Holen();
}

TProzessorZustand TProzessor::Zustand() const {
    if (BZ == -1)
        return TProzessorZustand::Steht;
    if (BZ == -2)
        return TProzessorZustand::Angehalten;
    return TProzessorZustand::Laeuft;
}

TLaufzeitfehler TProzessor::Ausfuehren() {
    TRegister r{Akku, BZ, Protokollzeilen, LetzteSpeicherzelle};
    TUmgebung u{*Datenspeicher, ProtokollGrenze};
    TLaufzeitfehler fehler;
    Ausfuehren_<false>(r, u, Befehlsregister, fehler);
    if (fehler)
        fehler.Befehl = Befehlsregister;
    Akku = r.Akku;
    BZ = r.BZ;
    Protokollzeilen = r.Protokollzeilen;
    LetzteSpeicherzelle = r.LetzteSpeicherzelle;
    return fehler;
}

std::int64_t TProzessor::Laufen(std::int64_t n) {
    // The registers live in locals and the instruction is read in place from program
    // memory; only the stop writes them back.
    TRegister r{Akku, BZ, Protokollzeilen, LetzteSpeicherzelle};
    TUmgebung u{*Datenspeicher, ProtokollGrenze};
    const TBefehl* befehl = &Befehlsregister;
    // Started on a line 1..999 a run never leaves 1..1000: a step goes at most to the slot
    // after line 999, where the program memory keeps the reset instruction, and a jump outside
    // is declined.
    const std::int64_t schritte = Zeile(BZ)
                                      ? SchnellLaufen<false>(r, u, *Programmspeicher, befehl, n)
                                      : SchnellLaufen<true>(r, u, *Programmspeicher, befehl, n);
    Akku = r.Akku;
    BZ = r.BZ;
    Protokollzeilen = r.Protokollzeilen;
    LetzteSpeicherzelle = r.LetzteSpeicherzelle;
    Befehlsregister = *befehl;
    return schritte;
}
