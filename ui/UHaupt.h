// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: menu, tool buttons, the delay scroll bar, the program editor with its
// gutter, the accumulator field, the instruction label and the trace grid. The window wires
// its controls to the commands below; the machine does the work.

#include "UAnsage.h"
#include "UDatengitter.h"
#include "UDialoge.h"
#include "UEditor.h"
#include "UEingaben.h"
#include "ULaufsteuerung.h"
#include "UProtokollAnsicht.h"
#include "UTextAnzeige.h"
#include "UZifferkiste.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QEventLoop;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class QTimer;
class QToolButton;
class TEingabenmarke;
class TF_Aufgabe;

class TF_Haupt final : public QMainWindow, private IMeldungen, private ILaufumgebung {
    Q_OBJECT
public:
    // Creates the window and runs FormCreate; the caller shows it.
    explicit TF_Haupt(IDialoge& dialoge, QWidget* parent = nullptr);
    ~TF_Haupt() override;

    // The controls, named as in the layout.
    QFrame* Panel1;
    QPushButton* BB_neu;
    QPushButton* BB_Laden;
    QPushButton* BB_speichern;
    QPushButton* BB_drucken;
    QFrame* Panel2;
    QToolButton* SB_Uebergabe;
    QToolButton* SB_Run;
    QToolButton* SB_Schritt;
    QToolButton* SB_Stop;
    QLabel* Label4;
    QScrollBar* Scroll_wait;
    QLabel* Label5;
    QToolButton* SB_help;
    QToolButton* SB_info;
    QFrame* Panel3;
    QLabel* Label3;
    QLineEdit* E_Akku;
    QLabel* L_Befehl;
    QLabel* Label1;
    QLabel* Label2;
    TZeilenleiste* RE_Zeilen;
    TEditorfeld* RE_Editor;
    TProtokollAnsicht* SG_Daten;

    QMenu* Datei1;
    QAction* Beenden;
    QMenu* Programm;
    QAction* Code_Neu;
    QAction* Code_laden;
    QAction* Code_speichern;
    QMenu* ausfuehren;
    QAction* Prog_Uebergabe;
    QAction* Prog_ausf_voll;
    QAction* Prog_ausf_schritt;
    QAction* Prog_abbrechen;
    QMenu* Hilfe;
    QAction* Hilfe_Aufruf;
    QAction* Info_Aufruf;
    // The trace grid's context menu.
    QAction* Protokoll_kopieren;
    QAction* Protokoll_speichern;
    QAction* Protokoll_eingaben;
    // The commands of the editor's and the gutter's context menus, for the line the menu was
    // opened on.
    QAction* Haltepunkt_umschalten;
    QAction* Haltepunkte_entfernen;
    QAction* Bis_hierher;
    QAction* Schritt_zurueck;
    QAction* Aufgabe_pruefen;

    // The commands.
    void Info_AufrufClick(QObject* sender);
    void Hilfe_AufrufClick(QObject* sender);
    void BeendenClick(QObject* sender);
    void Code_ladenClick(QObject* sender);
    void Code_speichernClick(QObject* sender);
    void Code_NeuClick(QObject* sender);
    void Prog_ausf_vollClick(QObject* sender);
    void RE_EditorChange(QObject* sender);
    void Prog_ausf_schrittClick(QObject* sender);
    void Prog_UebergabeClick(QObject* sender);
    void Prog_abbrechenClick(QObject* sender);
    void RE_EditorKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void BB_druckenClick(QObject* sender);
    // Saves the trace grid as CSV, asking for the file.
    void Protokoll_speichernClick(QObject* sender);
    void Bis_hierherClick(QObject* sender);
    // Loads a program named on the command line, as "Laden" does once its dialog has chosen
    // the file: the same messages, the same current file.
    void ProgrammOeffnen(const QString& name);
    void Schritt_zurueckClick(QObject* sender);
    // Asks for the inputs: cells set after every successful transfer.
    void Protokoll_eingabenClick(QObject* sender);
    // Asks for a task file and checks the editor's program against its cases in a window.
    void Aufgabe_pruefenClick(QObject* sender);
    const TZellvorgaben& Eingaben() const { return Eingaben_; }
    void EingabenSetzen(TZellvorgaben eingaben);
    // The window of the task last checked, while it is open.
    TF_Aufgabe* Aufgabenfenster() const;
    void ZeilennummernAktualisieren();

    // Saves the program for the question before discarding changes ("Ja"); returns whether
    // it was saved. It is the save command (a test may put another in its place).
    std::function<bool()> Speichern;

    // Hands the latest texts and rows of the displays to the widgets.
    void AnzeigeAusgeben() override;
    // Marks the lines the transfer would refuse, with the reason; runs once typing pauses.
    void SyntaxPruefen();

    // The machine while the window is open; null after FormClose.
    TZifferkiste* Maschinenobjekt() const { return Maschine_.get(); }
    const TProtokoll& Protokoll() const { return Gitter.Protokoll(); }
    // The run control while the window is open; null after FormClose.
    TLaufsteuerung* Laufsteuerung() const { return Steuerung.get(); }
    bool VollaufAktiv() const { return Steuerung && Steuerung->Aktiv(); }
    // How long full runs kept the window from its events: the longest gap between two event
    // passes, and the longest pass (repaints included), in ns. For the benchmarks.
    struct TEreignismessung {
        std::int64_t LaengsteLuecke = 0;
        std::int64_t LaengsterPass = 0;
        std::int64_t LetztesEnde = -1;
    };
    TEreignismessung& Ereignismessung() { return Messung; }
    // Steps made by full runs since the window was created.
    std::int64_t VollaufSchritte() const {
        return Steuerung ? Steuerung->Schritte() : SchritteBisSchluss;
    }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void FormCreate(QObject* sender);
    void FormClose(QObject* sender, QCloseEvent* ereignis);

    void Aufbauen();
    void MenueAufbauen();
    void Verdrahten();

    // Runs a command: an exception ends it and reaches the error box, the displays are
    // brought to the screen afterwards, and a close that came meanwhile is carried out.
    template <class F> void Befehl(F&& befehl);
    void FehlerZeigen(const QString& meldung);
    void MeldungZeigen(const QString& text);
    void Meldung(std::string_view text) override;

    void Status(const char* status);
    // Shows how a full run ended.
    void Laufende(TLaufende ende);
    void Zusatzmenue(QMenu& menue, int zeile);
    // Brings the line commands' states up to the line (index from 0): the line a context menu
    // or a key acts on.
    void ZusatzFuerZeile(int zeile);
    // The keys for the run commands, window-wide, acting as their buttons and entries do.
    void TastenVerdrahten();
    // A line command for the text cursor's line, if it may run now.
    void ZeilenbefehlAusloesen(QAction* eintrag);
    // Shift+F10 and the menu key: the focused editor's or grid's context menu.
    void KontextmenueOeffnen();
    // What a screen reader hears after a step or a run's end.
    void SchrittAnsagen();
    void LaufendeAnsagen(TLaufende ende);
    // Says a non-empty announcement (see TAnsage).
    void Sagen(const std::string& text);
    std::vector<std::string> Editorzeilen() const;
    // Every reset of the machine goes through here: it ends an active full run.
    void MaschineZuruecksetzen();
    // Reads a program file into the editor; the name becomes the current file even when
    // reading fails, which ends the command with the load's error.
    void DateiLaden(const QString& name);
    // Asks before changed text is discarded; false cancels the command.
    bool AenderungenKlaeren();
    // The save command; returns whether the program was saved.
    bool ProgrammSpeichern();
    // The file to save to, from the save dialog; another existing file than `eigene` only when
    // the user agrees to replace it.
    std::optional<QString> Speicherziel(TDateiDialog dialog, const QString& eigene);
    TDateiDialog Dateidialog() const;

    // The host of a full run: the clock, the scroll bar's pause and the event loop.
    std::int64_t Uhr() override { return Laufuhr.nsecsElapsed(); }
    int Pause() override;
    void Pausieren(int millisekunden) override;
    void PauseBeenden() override;
    void EreignisseBehandeln() override;

    IDialoge& Dialoge;
    TGitter Gitter;
    TProtokollModell* Modell = nullptr;
    std::unique_ptr<TTextAnzeige> AkkuAnzeige;
    std::unique_ptr<TTextAnzeige> BefehlAnzeige;
    // Declared after the views it writes into, so that it goes first.
    std::unique_ptr<TZifferkiste> Maschine_;
    std::unique_ptr<TLaufsteuerung> Steuerung;
    QElapsedTimer Laufuhr;

    int AktiveBefehle = 0;
    QEventLoop* AktivePause = nullptr;
    QTimer* Syntaxuhr = nullptr;
    int MenueZeile = -1; // the line of the context menu last opened (index from 0)
    bool SchliessenVorgemerkt = false;
    bool SchliessenBestaetigt = false;
    bool Zentriert = false;
    // The current program file name: the file last chosen for loading or saved to.
    QString Programmdatei;
    std::int64_t SchritteBisSchluss = 0;
    // The inputs: not part of the program, not saved with it.
    TZellvorgaben Eingaben_;
    TEingabenmarke* Eingabenmarke = nullptr;
    QPointer<TF_Aufgabe> Aufgabenfenster_;
    TEreignismessung Messung;
    TAnsage Ansage;
};

extern TF_Haupt* F_Haupt;
extern TZifferkiste* Maschine;
