// SPDX-License-Identifier: GPL-3.0-or-later
#include "UProzessor.h"

#include "UBefehlssatz.h"

namespace {

// The program counter of a single step: the line number, which may also become -1 or -2.
struct TZeilennummer {
    std::int32_t BZ;

    void Weiter() { ++BZ; }
    void Setzen(std::int32_t zeile) { BZ = zeile; }
    std::int32_t Zeile() const { return BZ; }
};

// The program counter of a run: the slot of the next instruction, so that going on to the
// next line is one addition and the fetch needs no index arithmetic. A run only ever sets
// it to a line 1..999 and steps on at most to the slot after line 999.
struct TPlatzzeiger {
    const TLaufbefehl* Platz;
    const TLaufbefehl* Zeile0; // the slot line 0 would have

    void Weiter() { ++Platz; }
    void Setzen(std::int32_t zeile) { Platz = Zeile0 + zeile; }
    std::int32_t Zeile() const { return static_cast<std::int32_t>(Platz - Zeile0); }
};

// The registers an instruction changes; a run keeps them in locals.
template <class TZaehler> struct TRegister {
    std::int32_t Akku;
    TZaehler BZ;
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
template <bool Schnell, class TZaehler>
bool Abbrechen(TRegister<TZaehler>& r, TLaufzeitfehler& fehler, TFehlerart art,
               std::int32_t nummer) {
    if constexpr (Schnell) {
        return false;
    } else {
        r.BZ.Setzen(-1);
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

template <bool Schnell, class TZaehler>
bool Springen(TRegister<TZaehler>& r, TLaufzeitfehler& fehler, std::int32_t ziel) {
    if (Zeile(ziel)) {
        r.BZ.Setzen(ziel);
        return true;
    }
    if constexpr (Schnell) {
        return false;
    } else {
        if (ziel == -1 || ziel == -2) {
            r.BZ.Setzen(ziel); // -2 halts like "end", -1 stops without a message
            return true;
        }
        return Abbrechen<Schnell>(r, fehler, TFehlerart::ZeileFehlt, ziel);
    }
}

// One instruction, its row of UBefehle.def given as template arguments: fetch the operand,
// check its value, apply the operation. A failed check leaves the machine on its line.
// With Schnell, a step that would end the program, stop it or report an error is not
// executed and false is returned.
template <bool Schnell, TOperandform Form, TZugriff Zugriff, TAdresspruefung Adresse,
          TWertpruefung Wert, TOperation Operation, class TZaehler>
bool Schritt(TRegister<TZaehler>& r, TUmgebung& u, std::int32_t k, TLaufzeitfehler& fehler) {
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

    if constexpr (Operation == TOperation::Addieren) {
        r.Akku = Plus(r.Akku, x);
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Subtrahieren) {
        r.Akku = AbgerundetMinus(r.Akku, x);
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Multiplizieren) {
        r.Akku = Mal(r.Akku, x);
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Dividieren) {
        static_assert(Wert == TWertpruefung::Positiv, "a divisor below 1 could trap");
        r.Akku = r.Akku / x; // x > 0: truncates toward zero, never overflows
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Laden) {
        r.Akku = x;
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Speichern) {
        if (r.Protokollzeilen - 1 >= u.ProtokollGrenze)
            return Abbrechen<Schnell>(r, fehler, TFehlerart::ProtokollVoll, u.ProtokollGrenze);
        u.Daten.SchreibenUngeprueft(x, r.Akku);
        ++r.Protokollzeilen;
        r.LetzteSpeicherzelle = x;
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Springen) {
        return Springen<Schnell>(r, fehler, x);
    } else if constexpr (Operation == TOperation::SpringenBeiNull) {
        if (r.Akku == 0)
            return Springen<Schnell>(r, fehler, x);
        r.BZ.Weiter();
    } else if constexpr (Operation == TOperation::Beenden) {
        if constexpr (Schnell)
            return false;
        else
            r.BZ.Setzen(-2);
    } else if constexpr (Operation == TOperation::NaechsteZeile) {
        r.BZ.Weiter();
    } else {
        static_assert(Operation == TOperation::Nichts, "an operation without its code");
    }
    return true;
}

// The step of a row of UBefehle.def, for the dispatches below.
#define ZK_SCHRITT(schnell, operand, zugriff, adresse, wert, operation)                            \
    Schritt<schnell, TOperandform::operand, TZugriff::zugriff, TAdresspruefung::adresse,           \
            TWertpruefung::wert, TOperation::operation>

template <bool Schnell, class TZaehler>
bool Ausfuehren_(TRegister<TZaehler>& r, TUmgebung& u, const TBefehl& befehl,
                 TLaufzeitfehler& fehler) {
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
    TRegister<TZeilennummer> r{Akku, {BZ}, Protokollzeilen, LetzteSpeicherzelle};
    TUmgebung u{*Datenspeicher, ProtokollGrenze};
    TLaufzeitfehler fehler;
    Ausfuehren_<false>(r, u, Befehlsregister, fehler);
    if (fehler)
        fehler.Befehl = Befehlsregister;
    Akku = r.Akku;
    BZ = r.BZ.Zeile();
    Protokollzeilen = r.Protokollzeilen;
    LetzteSpeicherzelle = r.LetzteSpeicherzelle;
    return fehler;
}

std::int64_t TProzessor::Laufen(std::int64_t n) {
    TUmgebung u{*Datenspeicher, ProtokollGrenze};
    const TProgrammspeicher& p = *Programmspeicher;
    std::int64_t schritte = 0;
    if (Zeile(BZ) && n > 0) {
        // The registers live in locals and the instructions are read in place from program
        // memory; only the stop writes them back.
        TRegister<TPlatzzeiger> r{Akku,
                                  {&p.LaufformUngeprueft(BZ), &p.LaufformUngeprueft(0)},
                                  Protokollzeilen,
                                  LetzteSpeicherzelle};
        TLaufzeitfehler unbenutzt; // a fast step declines instead of reporting
        std::int64_t rest = n;     // counted down: one register fewer in the loop

        // The first step runs the instruction register. It differs from its slot only while
        // a line to stop before holds "end" (below); then that step is made on its own, and
        // the loop reads nothing but the slots.
        if (Befehlsregister != p.Lesen(BZ)) {
            if (!Ausfuehren_<true>(r, u, Befehlsregister, unbenutzt))
                goto ende;
            if (--rest == 0 || Befehlsart(Befehlsregister.Code).Operation == TOperation::Speichern)
                goto ende;
        }

        {
#if defined(__wasm__)
            // WebAssembly has no jump to an address: its compilers make a table jump of a
            // switch in a loop, and emulate labels as values with a slower one of their own.
#define ZK_EINSPRUNG(code)
#define ZK_NAECHSTER continue
#else
            // Natively, threaded dispatch (labels as values, a GCC and Clang extension): the
            // code of every instruction ends in a jump to the next one. Dispatching from the
            // switch alone took about a third longer. The switch makes the first jump only.
            static void* const Einsprung[] = {
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation) &&Befehl_##code,
#include "UBefehle.def"
#undef ZK_BEFEHL
            };
#define ZK_EINSPRUNG(code) Befehl_##code:
#define ZK_NAECHSTER goto* Einsprung[static_cast<std::size_t>(r.BZ.Platz->Code)]
#endif
            for (;;) {
                switch (r.BZ.Platz->Code) {
                    // A declined step ends the run before it, a store right after it.
                    // clang-format off
#define ZK_BEFEHL(kuerzel, code, operand, zugriff, adresse, wert, operation)                       \
    case TBefehlsCode::code:                                                                       \
    ZK_EINSPRUNG(code)                                                                             \
        if (!ZK_SCHRITT(true, operand, zugriff, adresse, wert, operation)(r, u,                    \
                                                                           r.BZ.Platz->Operand,    \
                                                                           unbenutzt))             \
            goto ende;                                                                             \
        if constexpr (TOperation::operation == TOperation::Speichern) {                            \
            --rest;                                                                                \
            goto ende;                                                                             \
        }                                                                                          \
        if (--rest == 0)                                                                           \
            goto ende;                                                                             \
        ZK_NAECHSTER;
                    // clang-format on
#include "UBefehle.def"
#undef ZK_BEFEHL
#undef ZK_EINSPRUNG
#undef ZK_NAECHSTER
                }
            }
        }

    ende:
        schritte = n - rest;
        Akku = r.Akku;
        BZ = r.BZ.Zeile();
        Protokollzeilen = r.Protokollzeilen;
        LetzteSpeicherzelle = r.LetzteSpeicherzelle;
        if (schritte > 0)
            Befehlsregister = p.Lesen(BZ);
        return schritte;
    }

    // Outside lines 1..999 (not started, stopped, halted, past the last line) there is only
    // the reset instruction to fetch, which does nothing; the steps go one by one, with
    // checked fetches. (Kept in this function: split off, the loop above ran slower.)
    TLaufzeitfehler unbenutzt;
    for (; schritte < n; ++schritte) {
        TRegister<TZeilennummer> r{Akku, {BZ}, Protokollzeilen, LetzteSpeicherzelle};
        if (!Ausfuehren_<true>(r, u, Befehlsregister, unbenutzt))
            break;
        const TOperation operation = Befehlsart(Befehlsregister.Code).Operation;
        Akku = r.Akku;
        BZ = r.BZ.Zeile();
        Protokollzeilen = r.Protokollzeilen;
        LetzteSpeicherzelle = r.LetzteSpeicherzelle;
        Holen();
        if (operation == TOperation::Speichern)
            return schritte + 1;
    }
    return schritte;
}

std::int64_t TProzessor::Laufen(std::int64_t n, const std::vector<std::int32_t>& haltezeilen) {
    if (haltezeilen.empty())
        return Laufen(n);
    // A line to stop before reads as "end" to the run, which leaves every end to the single
    // step: the run stops before it, and its steps pay nothing for the test. The run's first
    // instruction is the register's, so the first step is never stopped.
    TProgrammspeicher& p = *Programmspeicher;
    Gerettet.clear();
    for (const std::int32_t zeile : haltezeilen) {
        Gerettet.push_back(p.Lesen(zeile));
        p.Schreiben(zeile, TBefehl("end", 0));
    }
    const std::int64_t schritte = Laufen(n);
    for (std::size_t i = haltezeilen.size(); i-- > 0;)
        p.Schreiben(haltezeilen[i], Gerettet[i]);
    // A run that stopped before a marked line holds the mark in its register.
    if (Zustand() == TProzessorZustand::Laeuft)
        Holen();
    return schritte;
}
