// SPDX-License-Identifier: GPL-3.0-or-later
#include "UHaupt.h"

#include "UAnsagen.h"
#include "UAufgabenfenster.h"
#include "UBeamer.h"
#include "UBefehlshinweisAnzeige.h"
#include "UBilder.h"
#include "UDrucken.h"
#include "UEingabenmarke.h"
#include "UHilfe.h"
#include "ULaufanzeige.h"
#include "UPausenregler.h"
#include "UProgrammdateien.h"
#include "UProtokollCsv.h"
#include "USchriften.h"
#include "USyntaxhinweis.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <exception>

// Builds the main window in code, ties its buttons, menu entries and keys to handlers, and drives
// the machine through the run control. The handlers wired by beide run inside Befehl, which counts
// them, turns an exception into an error box and then brings the displays up to date. Since a run
// handles events while it is going, one command can start inside another; the count lets
// closeEvent put off destroying the machine until none is left. The widgets come first, then the
// menus, then the wiring that connects both, and last FormCreate, which makes the machine.
TF_Haupt* F_Haupt = nullptr;
// Does not own the machine; Maschine_ does. FormCreate sets it, and FormClose and the destructor
// clear it before the machine is destroyed, but only if it still points at this window's machine.
TZifferkiste* Maschine = nullptr;

namespace {

using Statuswort::Abgebrochen;
using Statuswort::Arbeitet;
using Statuswort::Bereit;
using Statuswort::NichtBereit;
const char* const FertigText = Statuswort::Fertig;

const QString NichtUebergeben = QString::fromUtf8(NichtUebergebenMeldung);
const QString Geaendert = QStringLiteral("Das Programm wurde geändert. Änderungen speichern?");

// One entry; "*" lists every file.
const QString Dateifilter = QStringLiteral("Zifferkistenprogramm (*.zkp *)");

// The parent owns the new widget and deletes it. Position and size are fixed and count from the
// parent's corner; no layout is involved, so nothing makes room when a neighbour turns out larger.
template <class W> W* Neu(QWidget* eltern, const char* name, int x, int y, int b, int h) {
    W* w = new W(eltern);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(x, y, b, h);
    return w;
}

QFrame* Tafel(QWidget* eltern, const char* name, int x, int y, int b, int h) {
    QFrame* f = Neu<QFrame>(eltern, name, x, y, b, h);
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    f->setLineWidth(1);
    return f;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, int x, int y, int b, int h,
                     const QString& text) {
    QLabel* l = Neu<QLabel>(eltern, name, x, y, b, h);
    l->setText(text);
    // Without this QLabel guesses the format from the text, and something that looks like a tag
    // would be rendered instead of shown.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// A label grows to its text, as an auto-sized label does; the stand-in font runs a little
// wider than the designed one.
void Anpassen(QLabel* l) {
    const QSize h = l->sizeHint();
    // Width and height each keep the larger value, so a label never shrinks below its design: one
    // laid out as 33 x 13 whose text needs 40 x 12 becomes 40 x 13.
    l->resize(std::max(l->width(), h.width()), std::max(l->height(), h.height()));
}

// These buttons carry an icon and no text, so the hint doubles as the accessible name; a screen
// reader would otherwise have nothing to read out.
void Knopf(QAbstractButton* k, TBild bild, const QString& hinweis) {
    k->setIcon(Bild(bild, *k->style()));
    k->setIconSize(QSize(16, 16));
    k->setToolTip(hinweis);
    k->setAccessibleName(hinweis);
}

QPushButton* Bildknopf(QWidget* eltern, const char* name, int x, TBild bild,
                       const QString& hinweis) {
    QPushButton* k = Neu<QPushButton>(eltern, name, x, 0, 25, 25);
    Knopf(k, bild, hinweis);
    k->setAutoDefault(false);
    return k;
}

QToolButton* Werkzeugknopf(QWidget* eltern, const char* name, int x, TBild bild,
                           const QString& hinweis) {
    QToolButton* k = Neu<QToolButton>(eltern, name, x, 0, 25, 25);
    Knopf(k, bild, hinweis);
    k->setAutoRaise(true);
    k->setFocusPolicy(Qt::NoFocus); // a click leaves the focus where it was
    return k;
}

QAction* Eintrag(QMenu* menue, const char* name, const QString& text) {
    QAction* a = menue->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Counts the commands on the stack, also when one ends by an exception.
struct TZaehler {
    int& Wert;
    explicit TZaehler(int& wert) : Wert(wert) { ++Wert; }
    ~TZaehler() { --Wert; }
};

} // namespace

// CustomizeWindowHint switches off the default decorations, so only the title, the system menu and
// the close button listed here remain. There is no maximize button, which suits the fixed size set
// in Aufbauen.
TF_Haupt::TF_Haupt(IDialoge& dialoge, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Dialoge(dialoge) {
    setObjectName(QStringLiteral("F_Haupt"));
    setWindowTitle(QStringLiteral("Zifferkiste"));
    setFont(Sans(11));
    setLayoutDirection(Qt::LeftToRight);
    Aufbauen();
    MenueAufbauen();
    Verdrahten();
    // AenderungenKlaeren saves through this function object and takes an empty one for a failed
    // save. It is set before FormCreate, whose Code_NeuClick already goes through
    // AenderungenKlaeren.
    Speichern = [this] { return ProgrammSpeichern(); };
    FormCreate(this);
}

// The run control was built on the machine, so it goes first. After a normal close FormClose has
// already emptied both pointers, and these lines then change nothing.
TF_Haupt::~TF_Haupt() {
    if (::Maschine == Maschine_.get())
        ::Maschine = nullptr;
    Steuerung.reset();
    Maschine_.reset();
    // The widgets go while the window's members still exist, and none of them reaches a
    // command on its way out.
    disconnect(RE_Editor, nullptr, this, nullptr);
    delete takeCentralWidget();
}

void TF_Haupt::Aufbauen() {
    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("Client"));
    mitte->setFixedSize(792, 546);
    setCentralWidget(mitte);

    Panel1 = Tafel(mitte, "Panel1", 0, 0, 97, 25);
    BB_neu = Bildknopf(Panel1, "BB_neu", 0, TBild::Neu, QStringLiteral("Neues Programm"));
    BB_Laden = Bildknopf(Panel1, "BB_Laden", 24, TBild::Laden, QStringLiteral("Programm laden"));
    BB_speichern = Bildknopf(Panel1, "BB_speichern", 48, TBild::Speichern,
                             QStringLiteral("Programm speichern"));
    BB_drucken =
        Bildknopf(Panel1, "BB_drucken", 72, TBild::Drucken, QStringLiteral("Programm drucken"));

    Panel2 = Tafel(mitte, "Panel2", 104, 0, 689, 25);
    SB_Uebergabe = Werkzeugknopf(Panel2, "SB_Uebergabe", 0, TBild::Uebergabe,
                                 QStringLiteral("Programm übergeben"));
    SB_Run = Werkzeugknopf(Panel2, "SB_Run", 24, TBild::Run,
                           QStringLiteral("Programm vollständig ausführen"));
    SB_Schritt = Werkzeugknopf(Panel2, "SB_Schritt", 48, TBild::Schritt,
                               QStringLiteral("Programm schrittweise ausführen"));
    SB_Stop =
        Werkzeugknopf(Panel2, "SB_Stop", 72, TBild::Stop, QStringLiteral("Ausführung abbrechen"));
    Label4 = Beschriftung(Panel2, "Label4", 232, 6, 33, 13, QStringLiteral("schnell"));
    Scroll_wait = Neu<QScrollBar>(Panel2, "Scroll_wait", 272, 5, 121, 15);
    Scroll_wait->setOrientation(Qt::Horizontal);
    // The value is the pause in milliseconds that Pause() returns. With the steps below, the whole
    // range takes 2500 / 100 = 25 single steps or 2500 / 500 = 5 page steps.
    Scroll_wait->setRange(0, 2500);
    Scroll_wait->setValue(0);
    Scroll_wait->setSingleStep(100);
    Scroll_wait->setPageStep(500);
    Scroll_wait->setFocusPolicy(Qt::StrongFocus);
    Scroll_wait->setAccessibleName(QStringLiteral("Pause zwischen zwei Schritten"));
    Scroll_wait->setToolTip(QStringLiteral("Pause zwischen zwei Schritten (0 bis 2500 ms)"));
    new TPausenregler(*Scroll_wait);
    Label5 = Beschriftung(Panel2, "Label5", 400, 6, 39, 13, QStringLiteral("langsam"));
    SB_help = Werkzeugknopf(Panel2, "SB_help", 640, TBild::Hilfe, QStringLiteral("Hilfe"));
    SB_info = Werkzeugknopf(Panel2, "SB_info", 664, TBild::Info, QStringLiteral("Info"));

    Panel3 = Tafel(mitte, "Panel3", 0, 25, 792, 545);
    Label3 = Beschriftung(Panel3, "Label3", 230, 8, 74, 16, QStringLiteral("Akkumulator"));
    Label3->setFont(Sans(13));
    E_Akku = Neu<QLineEdit>(Panel3, "E_Akku", 320, 7, 105, 21);
    E_Akku->setFont(Sans(11));
    // It shows the accumulator; nothing reads back what is typed into it.
    E_Akku->setReadOnly(true);
    E_Akku->setAccessibleName(QStringLiteral("Akkumulator"));
    L_Befehl = Beschriftung(Panel3, "L_Befehl", 487, 8, 220, 20, QString(44, QLatin1Char('-')));
    L_Befehl->setFont(Sans(16));
    L_Befehl->setAccessibleName(QStringLiteral("Befehl"));
    Label1 = Beschriftung(Panel3, "Label1", 37, 28, 97, 16, QStringLiteral("Programmeditor"));
    Label1->setFont(Sans(13));
    Label2 = Beschriftung(Panel3, "Label2", 229, 28, 88, 16, QStringLiteral("Datenspeicher"));
    Label2->setFont(Sans(13));
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5})
        Anpassen(l);

    RE_Editor = Neu<TEditorfeld>(Panel3, "RE_Editor", 32, 45, 182, 460);
    RE_Editor->setAccessibleName(QStringLiteral("Programmeditor"));
    // Hover help on the mnemonics, read like the help text from the working directory.
    new TBefehlshinweisAnzeige(*RE_Editor, TBefehlshinweise::Laden(QStringLiteral("befehle.tsv")));
    RE_Zeilen = new TZeilenleiste(*RE_Editor, Panel3);
    RE_Zeilen->setObjectName(QStringLiteral("RE_Zeilen"));
    RE_Zeilen->setGeometry(0, 45, 33, 460);
    RE_Zeilen->setAccessibleName(QStringLiteral("Zeilennummern"));
    RE_Editor->raise(); // the two overlap by a pixel, as designed

    SG_Daten = Neu<TProtokollAnsicht>(Panel3, "SG_Daten", 225, 45, 543, 460);
    SG_Daten->setFont(Serif(11));
    SG_Daten->setAccessibleName(QStringLiteral("Datenspeicher"));
    auto* kopf = new TKopfzeile(SG_Daten);
    kopf->setSectionResizeMode(QHeaderView::Fixed);
    kopf->setMinimumSectionSize(1);
    kopf->setDefaultSectionSize(35);
    kopf->setFixedHeight(20);
    kopf->setHighlightSections(false);
    SG_Daten->setHorizontalHeader(kopf);
    SG_Daten->SetZellgroesse(35, 20);
    SG_Daten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A block of cells can be selected and copied, as in a string grid.
    SG_Daten->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG_Daten->setTextElideMode(Qt::ElideNone);
    SG_Daten->setItemDelegate(new TZellenhinweis(SG_Daten));
    // The window is the parent, not the view: the destructor deletes the view with the central
    // widget while the model still exists. The model reads Gitter, which FormCreate also connects
    // to the machine.
    Modell = new TProtokollModell(Gitter, this);
    Modell->Zeilentext = [this](std::int32_t zeile) {
        return QString::fromStdString(RE_Editor->Zeile(zeile - 1)).trimmed();
    };
    // A click on a row marks the line whose store made it.
    connect(SG_Daten, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (const std::int32_t zeile = Modell->Programmzeile(index.row());
            zeile > 0 && zeile <= RE_Editor->Zeilenzahl()) {
            RE_Editor->ZeileMarkieren(zeile - 1);
            RE_Editor->ensureCursorVisible();
        }
    });
    SG_Daten->setModel(Modell);
    // The connection below passes on later switches only, so the header's starting state has to be
    // taken from the model here.
    kopf->setVisible(Modell->MitKopf());
    connect(Modell, &TProtokollModell::KopfUmgeschaltet, kopf, &QHeaderView::setVisible);
    // The grid's own commands sit in its context menu only, without shortcuts; Ctrl+C in the
    // grid copies as "Kopieren" does.
    Protokoll_kopieren = new QAction(QStringLiteral("Kopieren"), SG_Daten);
    Protokoll_kopieren->setObjectName(QStringLiteral("Protokoll_kopieren"));
    Protokoll_speichern = new QAction(QStringLiteral("Protokoll als CSV speichern …"), SG_Daten);
    Protokoll_speichern->setObjectName(QStringLiteral("Protokoll_speichern"));
    SG_Daten->addAction(Protokoll_kopieren);
    SG_Daten->addAction(Protokoll_speichern);
    Protokoll_eingaben = new QAction(QStringLiteral("Eingaben …"), SG_Daten);
    Protokoll_eingaben->setObjectName(QStringLiteral("Protokoll_eingaben"));
    SG_Daten->addAction(Protokoll_eingaben);
    // Must exist before FormCreate runs, because Code_NeuClick calls EingabenSetzen, which uses
    // the mark without checking it.
    Eingabenmarke = new TEingabenmarke(*SG_Daten);
    SG_Daten->setContextMenuPolicy(Qt::ActionsContextMenu);

    // These actions belong to the window and not to a menu: Zusatzmenue adds the same objects to
    // the editor's context menu, and TastenVerdrahten triggers them by key.
    auto zusatz = [this](const char* name, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    Haltepunkt_umschalten = zusatz("Haltepunkt_umschalten", QStringLiteral("Haltepunkt setzen"));
    Haltepunkte_entfernen =
        zusatz("Haltepunkte_entfernen", QStringLiteral("Alle Haltepunkte entfernen"));
    Bis_hierher = zusatz("Bis_hierher", QStringLiteral("Bis hierher ausführen"));
    Schritt_zurueck = zusatz("Schritt_zurueck", QStringLiteral("Schritt zurück"));
    Aufgabe_pruefen = zusatz("Aufgabe_pruefen", QStringLiteral("Aufgabe prüfen …"));
    RE_Editor->Menueergaenzung = [this](QMenu& menue, int zeile) { Zusatzmenue(menue, zeile); };

    AkkuAnzeige = std::make_unique<TTextAnzeige>(*E_Akku);
    BefehlAnzeige = std::make_unique<TTextAnzeige>(*L_Befehl);

    // Each call puts its second widget directly behind its first, so the calls have to follow the
    // chain in order. BB_neu stands leftmost but comes after BB_drucken.
    setTabOrder(BB_Laden, BB_speichern);
    setTabOrder(BB_speichern, BB_drucken);
    setTabOrder(BB_drucken, BB_neu);
    setTabOrder(BB_neu, Scroll_wait);
    setTabOrder(Scroll_wait, RE_Editor);
    setTabOrder(RE_Editor, SG_Daten);
    setTabOrder(SG_Daten, E_Akku);

    // The client area is fixed; the menu bar sits above it.
    setFixedSize(792, 546 + menuBar()->sizeHint().height());
}

void TF_Haupt::MenueAufbauen() {
    QMenuBar* leiste = menuBar();
    leiste->setObjectName(QStringLiteral("MainMenu1"));
    // On desktops with a global menu bar the menu would otherwise leave the window, although
    // Aufbauen has added the bar's height to the fixed window size.
    leiste->setNativeMenuBar(false);
    Datei1 = leiste->addMenu(QStringLiteral("Datei"));
    Datei1->setObjectName(QStringLiteral("Datei1"));
    Beenden = Eintrag(Datei1, "Beenden", QStringLiteral("Beenden"));
    Programm = leiste->addMenu(QStringLiteral("Programmcode"));
    Programm->setObjectName(QStringLiteral("Programm"));
    Code_Neu = Eintrag(Programm, "Code_Neu", QStringLiteral("Neu"));
    Code_laden = Eintrag(Programm, "Code_laden", QStringLiteral("Laden"));
    Code_speichern = Eintrag(Programm, "Code_speichern", QStringLiteral("Speichern"));
    ausfuehren = leiste->addMenu(QStringLiteral("Ausführen"));
    ausfuehren->setObjectName(QStringLiteral("ausfuehren"));
    Prog_Uebergabe = Eintrag(ausfuehren, "Prog_Uebergabe", QStringLiteral("Programm übergeben"));
    Prog_ausf_voll = Eintrag(ausfuehren, "Prog_ausf_voll", QStringLiteral("Vollständig"));
    Prog_ausf_schritt = Eintrag(ausfuehren, "Prog_ausf_schritt", QStringLiteral("Schrittweise"));
    Prog_abbrechen = Eintrag(ausfuehren, "Prog_abbrechen", QStringLiteral("Abbrechen"));
    Hilfe = leiste->addMenu(QStringLiteral("Hilfe"));
    Hilfe->setObjectName(QStringLiteral("Hilfe"));
    Hilfe_Aufruf = Eintrag(Hilfe, "Hilfe_Aufruf", QStringLiteral("Hilfe"));
    Info_Aufruf = Eintrag(Hilfe, "Info_Aufruf", QStringLiteral("Info"));
}

void TF_Haupt::Verdrahten() {
    // A command reached by a button and by a menu item is the same handler.
    auto beide = [this](QAbstractButton* knopf, QAction* eintrag,
                        void (TF_Haupt::*befehl)(QObject*)) {
        // Either pointer may be null when a command has only a button or only a menu entry. The
        // outer lambda copies what it needs, because these parameters are gone when the signal
        // comes; the inner one may use references, since Befehl calls it at once. The handler
        // receives the object that triggered it.
        if (knopf)
            connect(knopf, &QAbstractButton::clicked, this,
                    [this, knopf, befehl] { Befehl([&] { (this->*befehl)(knopf); }); });
        if (eintrag)
            connect(eintrag, &QAction::triggered, this,
                    [this, eintrag, befehl] { Befehl([&] { (this->*befehl)(eintrag); }); });
    };
    beide(nullptr, Beenden, &TF_Haupt::BeendenClick);
    beide(BB_neu, Code_Neu, &TF_Haupt::Code_NeuClick);
    beide(BB_Laden, Code_laden, &TF_Haupt::Code_ladenClick);
    beide(BB_speichern, Code_speichern, &TF_Haupt::Code_speichernClick);
    beide(BB_drucken, nullptr, &TF_Haupt::BB_druckenClick);
    beide(nullptr, Protokoll_speichern, &TF_Haupt::Protokoll_speichernClick);
    connect(Protokoll_kopieren, &QAction::triggered, SG_Daten, &TProtokollAnsicht::Kopieren);
    beide(nullptr, Bis_hierher, &TF_Haupt::Bis_hierherClick);
    beide(nullptr, Schritt_zurueck, &TF_Haupt::Schritt_zurueckClick);
    beide(nullptr, Protokoll_eingaben, &TF_Haupt::Protokoll_eingabenClick);
    beide(nullptr, Aufgabe_pruefen, &TF_Haupt::Aufgabe_pruefenClick);
    connect(Haltepunkt_umschalten, &QAction::triggered, this, [this] {
        // Works on MenueZeile, which ZusatzFuerZeile set when the menu opened or the key was
        // pressed. The state is read after the toggle, so the announcement tells the new one.
        RE_Editor->HaltepunktUmschalten(MenueZeile);
        Sagen(Ansage::Haltepunkt(RE_Editor->Haltepunkt(MenueZeile), MenueZeile));
    });
    connect(Haltepunkte_entfernen, &QAction::triggered, RE_Editor,
            &TEditorfeld::HaltepunkteEntfernen);
    // The run control stops before the lines the editor marks.
    connect(RE_Editor, &TEditorfeld::HaltepunkteGeaendert, this, [this] {
        // There is no run control before FormCreate or after FormClose. The whole list is handed
        // over at each change, not the single line that changed.
        if (Steuerung)
            Steuerung->Haltepunkte().Setzen(RE_Editor->Haltepunkte());
    });
    beide(SB_Uebergabe, Prog_Uebergabe, &TF_Haupt::Prog_UebergabeClick);
    beide(SB_Run, Prog_ausf_voll, &TF_Haupt::Prog_ausf_vollClick);
    beide(SB_Schritt, Prog_ausf_schritt, &TF_Haupt::Prog_ausf_schrittClick);
    beide(SB_Stop, Prog_abbrechen, &TF_Haupt::Prog_abbrechenClick);
    beide(SB_help, Hilfe_Aufruf, &TF_Haupt::Hilfe_AufrufClick);
    beide(SB_info, Info_Aufruf, &TF_Haupt::Info_AufrufClick);

    // The signal also comes for changes made by code, so clearing or loading the text resets the
    // machine too. Inside another command this is a nested Befehl: in Code_NeuClick the count goes
    // from 1 to 2 and back for each change.
    connect(RE_Editor, &QPlainTextEdit::textChanged, this,
            [this] { Befehl([this] { RE_EditorChange(RE_Editor); }); });
    // The syntax marks follow the text once typing pauses, never on a run's path.
    Syntaxuhr = new QTimer(this);
    Syntaxuhr->setSingleShot(true);
    // Starting a timer that is running begins its interval anew, so quick typing leads to a single
    // check: changes at 0, 200 and 400 ms are checked once, at 700 ms.
    Syntaxuhr->setInterval(300);
    connect(Syntaxuhr, &QTimer::timeout, this, &TF_Haupt::SyntaxPruefen);
    connect(RE_Editor, &QPlainTextEdit::textChanged, Syntaxuhr, qOverload<>(&QTimer::start));
    connect(RE_Editor, &TEditorfeld::TasteGedrueckt, this,
            [this](int taste, Qt::KeyboardModifiers umschalt) {
                Befehl([&] { RE_EditorKeyDown(RE_Editor, taste, umschalt); });
            });
    TastenVerdrahten();
}

void TF_Haupt::TastenVerdrahten() {
    const auto taste = [this](const QList<QKeySequence>& folgen, auto befehl) {
        // The shortcut belongs to the window and by default acts while that window is active,
        // whichever of its widgets has the focus.
        auto* kurz = new QShortcut(this);
        kurz->setKeys(folgen);
        connect(kurz, &QShortcut::activated, this, befehl);
    };
    // A button's key clicks it: the same command, refusals and boxes, and nothing while the
    // button cannot be used.
    const auto knopf = [&](QKeySequence folge, QAbstractButton* b) {
        taste({folge}, [b] { b->click(); });
    };
    knopf(Qt::Key_F1, SB_help);
    knopf(Qt::Key_F3, SB_Uebergabe);
    knopf(Qt::Key_F5, SB_Run);
    knopf(Qt::SHIFT | Qt::Key_F5, SB_Stop);
    knopf(Qt::Key_F8, SB_Schritt);
    taste({Qt::Key_F4}, [this] { ZeilenbefehlAusloesen(Bis_hierher); });
    taste({Qt::Key_F7}, [this] { ZeilenbefehlAusloesen(Schritt_zurueck); });
    taste({Qt::Key_F9}, [this] { ZeilenbefehlAusloesen(Haltepunkt_umschalten); });
    taste({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)},
          [this] { KontextmenueOeffnen(); });
    // The context menus show the keys beside their entries; the shortcut registered there
    // acts only inside the open menu, on the menu's line.
    for (const auto& [eintrag, folge] :
         {std::pair{Haltepunkt_umschalten, Qt::Key_F9}, std::pair{Bis_hierher, Qt::Key_F4},
          std::pair{Schritt_zurueck, Qt::Key_F7}}) {
        eintrag->setShortcut(folge);
        // The window already has a QShortcut for each of these keys. If the action were active in
        // the whole window as well, Qt would find the key ambiguous and neither of the two would
        // fire normally.
        eintrag->setShortcutContext(Qt::WidgetShortcut);
        eintrag->setShortcutVisibleInContextMenu(true);
    }
}

// Runs a line command for the line of the text cursor. ZusatzFuerZeile has to come first: it
// stores the line in MenueZeile and works out anew whether the entry is enabled. Without it the
// key would act on the line of the last menu, with an outdated enabled state.
void TF_Haupt::ZeilenbefehlAusloesen(QAction* eintrag) {
    ZusatzFuerZeile(RE_Editor->textCursor().blockNumber());
    if (eintrag->isEnabled())
        eintrag->trigger();
}

// Opens the context menu by key, by sending the focused widget the event a menu key would produce.
// The focus may sit on the editor or the grid itself or on a direct child such as the viewport;
// with the focus anywhere else nothing happens.
void TF_Haupt::KontextmenueOeffnen() {
    QWidget* fokus = QApplication::focusWidget();
    QWidget* ziel = nullptr;
    QPoint stelle;
    if (fokus == RE_Editor || (fokus && fokus->parentWidget() == RE_Editor)) {
        ziel = RE_Editor; // it opens its menu at the text cursor
    } else if (fokus == SG_Daten || (fokus && fokus->parentWidget() == SG_Daten)) {
        ziel = SG_Daten;
        const QRect zelle = SG_Daten->visualRect(SG_Daten->currentIndex());
        // visualRect counts from the viewport, while the event needs the grid's own coordinates,
        // so the headers' offset is added here. Without a current cell the rectangle is invalid,
        // and the menu opens 10 pixels in from the viewport's corner.
        stelle = SG_Daten->viewport()->mapTo(SG_Daten,
                                             zelle.isValid() ? zelle.center() : QPoint(10, 10));
    }
    if (!ziel)
        return;
    QContextMenuEvent ereignis(QContextMenuEvent::Keyboard, stelle, ziel->mapToGlobal(stelle));
    // Delivered before the call returns, so the event can live on the stack; postEvent would take
    // ownership and need one from the heap.
    QCoreApplication::sendEvent(ziel, &ereignis);
}

std::vector<std::string> TF_Haupt::Editorzeilen() const {
    std::vector<std::string> zeilen;
    for (int i = 0; i < RE_Editor->Zeilenzahl(); ++i)
        zeilen.push_back(RE_Editor->Zeile(i));
    return zeilen;
}

void TF_Haupt::Sagen(const std::string& text) {
    if (!text.empty())
        Ansage.Sagen(QString::fromStdString(text));
}

void TF_Haupt::SchrittAnsagen() {
    if (Maschine_)
        Sagen(Ansage::Schritt(*Maschine_, RE_Editor->Laufstand(), Editorzeilen()));
}

void TF_Haupt::LaufendeAnsagen(TLaufende ende) {
    if (Maschine_)
        Sagen(Ansage::Laufende(ende, *Maschine_, RE_Editor->Laufstand(),
                               Steuerung ? Steuerung->SchritteDesLaufs() : 0, Editorzeilen()));
}

// Runs one command and tidies up after it. The inner block ends before the count is tested, so a
// command does not count itself there. If a stop is clicked during a run, the count is 2; the stop
// returns at 1 and closes nothing, and only when the run itself returns is it 0 and a noted close
// carried out. The displays are brought up to date even after an exception.
template <class F> void TF_Haupt::Befehl(F&& befehl) {
    {
        TZaehler zaehler(AktiveBefehle);
        try {
            befehl();
        } catch (...) {
            // Shown while the command still counts, so closing the window during this box is only
            // noted and the machine stays until the command has returned.
            FehlerZeigen(Fehlermeldung(std::current_exception()));
        }
    }
    AnzeigeAusgeben();
    // Told once the run is over, not at every frame of it.
    if (!VollaufAktiv())
        RE_Editor->BeschreibungAktualisieren();
    if (AktiveBefehle == 0 && SchliessenVorgemerkt) {
        // The window was closed while a command ran; now that none is left, it closes.
        SchliessenVorgemerkt = false;
        // closeEvent set SchliessenBestaetigt before it put the closing off, so this second
        // attempt does not ask about unsaved changes again.
        close();
    }
}

void TF_Haupt::FehlerZeigen(const QString& meldung) {
    AnzeigeAusgeben();
    Dialoge.Fehler(Fehlertext(meldung));
}

void TF_Haupt::MeldungZeigen(const QString& text) {
    AnzeigeAusgeben();
    Dialoge.Meldung(text);
}

void TF_Haupt::Meldung(std::string_view text) {
    // A string_view need not end in a zero byte, so its length has to go along.
    MeldungZeigen(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// Brings the accumulator, the command text, the trace and the editor's marks up to date together.
// Befehl calls it after each command, and FehlerZeigen and MeldungZeigen call it before their box,
// so the user reads the message over current values and not over those from before the command.
void TF_Haupt::AnzeigeAusgeben() {
    AkkuAnzeige->Ausgeben();
    BefehlAnzeige->Ausgeben();
    Modell->Abgleichen();
    RE_Editor->MarkenAusgeben();
}

void TF_Haupt::SyntaxPruefen() {
    std::map<int, QString> hinweise;
    const int n = RE_Editor->Zeilenzahl();
    for (int i = 0; i < n; ++i)
        if (const auto hinweis = Syntaxhinweis(RE_Editor->Zeile(i), i + 1))
            hinweise.emplace(i, QString::fromStdString(*hinweis));
    RE_Editor->SetSyntaxhinweise(std::move(hinweise));
}

// QLatin1String takes each byte as one character, so a status word must not contain UTF-8 umlauts;
// they would come out as two wrong characters in the caption.
void TF_Haupt::Status(const char* status) {
    setWindowTitle(QStringLiteral("Zifferkiste  -- ") + QLatin1String(status) +
                   QStringLiteral(" --"));
}

void TF_Haupt::MaschineZuruecksetzen() {
    // Used without a check, so callers must first make sure that Maschine_ exists; the run control
    // is made right after the machine and dropped right before it.
    Steuerung->Zuruecksetzen();
}

// The order matters: the run control is built on the connected machine, and Code_NeuClick changes
// the editor's text, which resets the machine through the run control. Called any earlier, that
// reset would use an empty pointer.
void TF_Haupt::FormCreate(QObject*) {
    Maschine_ = std::make_unique<TZifferkiste>();
    ::Maschine = Maschine_.get();
    Maschine_->Verbinden(*RE_Editor, Gitter, *AkkuAnzeige, *BefehlAnzeige, *this);
    // It starts without an abort request.
    Steuerung = std::make_unique<TLaufsteuerung>(*Maschine_);
    Laufuhr.start();
    Befehl([this] { Code_NeuClick(this); });
    Status(NichtBereit);
    AnzeigeAusgeben();
}

void TF_Haupt::showEvent(QShowEvent* ereignis) {
    QMainWindow::showEvent(ereignis);
    // Centres only the first time, so a window the user has moved stays where it is when it is
    // hidden and shown again.
    if (Zentriert)
        return;
    Zentriert = true;
    if (const QScreen* s = screen()) {
        const QRect frei = s->availableGeometry();
        QRect r = frameGeometry();
        // Not framed yet: the frame is unknown, and move() then places the window itself, not
        // its frame. The frame the window manager draws does not grow with our scale factor.
        QPoint rahmenecke;
        if (r == geometry()) {
            const double faktor = Skalierung();
            // The frame is given unscaled and divided by the scale factor; rounding up keeps it
            // from being taken too small. At a factor of 1.5, a border of 31 gives 20.67 and
            // counts as 21.
            const QMargins m(
                qCeil(BeamerRahmen.left() / faktor), qCeil(BeamerRahmen.top() / faktor),
                qCeil(BeamerRahmen.right() / faktor), qCeil(BeamerRahmen.bottom() / faktor));
            r = r.marginsAdded(m);
            rahmenecke = QPoint(m.left(), m.top());
        }
        // On a free area of 1920 x 1040 from (0, 0), a framed window of 800 x 600 gets its corner
        // at (560, 220). On one only 640 wide the left edge would be -80, and the clamp below
        // makes it 0.
        r.moveCenter(frei.center());
        // Too large to centre: the title bar stays on screen, the rest goes off right or below.
        r.moveTopLeft(QPoint(std::max(r.left(), frei.left()), std::max(r.top(), frei.top())));
        move(r.topLeft() + rahmenecke);
    }
}

// Closing passes three stages: settle unsaved changes, wait for commands still on the stack, then
// FormClose. Ignoring the event keeps the window open at the first two. A close event that comes
// after FormClose finds no machine and is accepted at once.
void TF_Haupt::closeEvent(QCloseEvent* ereignis) {
    if (!Maschine_) {
        ereignis->accept();
        return;
    }
    if (!SchliessenBestaetigt) {
        if (!AenderungenKlaeren()) {
            ereignis->ignore();
            return;
        }
        SchliessenBestaetigt = true;
    }
    if (AktiveBefehle > 0) {
        // A run or a box is still on the stack and uses the machine: end the run, and close
        // once the last command has returned.
        SchliessenVorgemerkt = true;
        Steuerung->Beenden();
        // A run waiting between two steps sits in the event loop of Pausieren. Without waking it,
        // the end would be noticed only after the rest of the pause, up to 2500 ms.
        PauseBeenden();
        ereignis->ignore();
        return;
    }
    FormClose(this, ereignis);
}

void TF_Haupt::FormClose(QObject*, QCloseEvent* ereignis) {
    if (::Maschine == Maschine_.get())
        ::Maschine = nullptr;
    // Read before the run control goes, as the count can no longer be asked for afterwards.
    SchritteBisSchluss = Steuerung->Schritte();
    Steuerung.reset();
    Maschine_.reset();
    ereignis->accept();
    // The help window must not keep the application alive.
    QCoreApplication::quit();
}

// Runs inside Befehl, so closeEvent finds at least one active command and only notes the wish.
// Befehl then calls close() again as soon as the count has dropped to 0.
void TF_Haupt::BeendenClick(QObject*) {
    close();
}

// Tells whether the caller may drop or replace the text. True when nothing was changed, after a
// completed save and on "Nein"; false on "Abbrechen", when the save dialog was cancelled and when
// saving failed. Callers must stop on false, or the user's changes are lost.
bool TF_Haupt::AenderungenKlaeren() {
    if (!RE_Editor->document()->isModified())
        return true;
    switch (Dialoge.Frage(Geaendert)) {
    case IDialoge::TAntwort::Ja:
        // Also reached from the close event, outside any command: a failed save must not
        // leave here as an exception. It cancels what was to follow.
        try {
            return Speichern && Speichern();
        } catch (...) {
            FehlerZeigen(Fehlermeldung(std::current_exception()));
        }
        return false;
    case IDialoge::TAntwort::Nein:
        return true;
    case IDialoge::TAntwort::Abbrechen:
        return false;
    }
    return false;
}

void TF_Haupt::Code_NeuClick(QObject*) {
    if (!Maschine_ || !AenderungenKlaeren())
        return;
    EingabenSetzen({});
    const QDate heute = QDate::currentDate();
    Programmdatei.clear();
    QTextDocument* dokument = RE_Editor->document();
    // The template is not a change the user could undo into.
    dokument->setUndoRedoEnabled(false);
    RE_Editor->clear();
    const QString zeilen[] = {QStringLiteral("// erstellt am ") +
                                  QLocale::system().toString(heute, QLocale::ShortFormat),
                              QStringLiteral("// von :"), QString(), QStringLiteral("end")};
    for (const QString& zeile : zeilen) {
        // A cursor of its own leaves the editor's cursor out of it. Each insertion ends with a
        // line break, so the four strings give four lines and an empty block after them.
        QTextCursor c(dokument);
        c.movePosition(QTextCursor::End);
        c.insertText(zeile + QLatin1Char('\n'));
    }
    dokument->setUndoRedoEnabled(true);
    // The insertions above marked the document as changed. Without this line the untouched
    // template would bring up the save question at the next "Neu", "Laden" or close.
    dokument->setModified(false);
    RE_Editor->moveCursor(QTextCursor::Start);
    Status(NichtBereit);
}

TDateiDialog TF_Haupt::Dateidialog() const {
    return {QDir::current().filePath(QStringLiteral("Programme")), Programmdatei, Dateifilter,
            QStringLiteral("zkp")};
}

void TF_Haupt::Code_ladenClick(QObject*) {
    if (!Maschine_ || !AenderungenKlaeren())
        return;
    if (const std::optional<QString> name = Dialoge.DateiOeffnen(Dateidialog()))
        DateiLaden(*name);
    // Also reached when the file dialog was cancelled: the text stays, but the machine is reset
    // and has to be given the program again. A failed read does not get here, because its
    // exception leaves the handler.
    MaschineZuruecksetzen();
    Status(NichtBereit);
}

// Loads a file whose name is already known. Code_ladenClick gets its Befehl from the wiring; this
// method supplies its own, so a read error ends in a box here too and does not reach the caller.
void TF_Haupt::ProgrammOeffnen(const QString& name) {
    Befehl([&] {
        if (!Maschine_ || !AenderungenKlaeren())
            return;
        DateiLaden(name);
        MaschineZuruecksetzen();
        Status(NichtBereit);
    });
}

void TF_Haupt::DateiLaden(const QString& name) {
    // The chosen name is current even when reading it fails.
    Programmdatei = name;
    // A failed read ends the command here: the text, the machine and the caption stay.
    const QString text = Editortext(ProgrammdateiLesen(name));
    // One change of the text; it also clears the undo history.
    RE_Editor->setPlainText(text);
    RE_Editor->document()->setModified(false);
    RE_Editor->moveCursor(QTextCursor::Start);
}

void TF_Haupt::Code_speichernClick(QObject*) {
    ProgrammSpeichern();
}

std::optional<QString> TF_Haupt::Speicherziel(TDateiDialog dialog, const QString& eigene) {
    for (;;) {
        const std::optional<QString> name = Dialoge.DateiSpeichern(dialog);
        if (!name)
            return std::nullopt;
        const QFileInfo datei(*name);
        // Another existing file is replaced only when the user says so; "Nein" goes back to
        // the dialog with that name.
        if (datei.isFile() && datei != QFileInfo(eigene) &&
            !Dialoge.JaNein(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(*name) +
                            QStringLiteral(" existiert bereits. Ersetzen?"))) {
            dialog.Dateiname = *name;
            continue;
        }
        return name;
    }
}

bool TF_Haupt::ProgrammSpeichern() {
    const std::optional<QString> name = Speicherziel(Dateidialog(), Programmdatei);
    if (!name)
        return false;
    std::vector<std::string> zeilen;
    const int n = RE_Editor->Zeilenzahl();
    zeilen.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        zeilen.push_back(RE_Editor->Zeile(i));
    // An exception here leaves the method before the next two lines, so after a failed write the
    // old file name stays and the text still counts as changed. The unsaved work is then asked
    // about again on closing.
    ProgrammdateiSchreiben(*name, zeilen);
    Programmdatei = *name;
    RE_Editor->document()->setModified(false);
    return true;
}

void TF_Haupt::Protokoll_speichernClick(QObject*) {
    // Next to the program, named after it.
    const QFileInfo programm(Programmdatei);
    // completeBaseName cuts off only the last suffix: a program zahl.v2.zkp suggests zahl.v2.csv
    // in the same folder.
    const QString name =
        Programmdatei.isEmpty()
            ? QStringLiteral("protokoll.csv")
            : programm.dir().filePath(programm.completeBaseName() + QStringLiteral(".csv"));
    const std::optional<QString> ziel =
        Speicherziel({Programmdatei.isEmpty() ? QDir::currentPath() : programm.absolutePath(), name,
                      QStringLiteral("CSV-Datei (*.csv)"), QStringLiteral("csv")},
                     QString());
    if (!ziel)
        return;
    // For a spreadsheet opened by a double click: German ones split only at semicolons, and
    // read UTF-8 only after a byte-order mark. Written a piece at a time: the CSV of a long,
    // wide trace is far larger than the trace.
    TProtokollCsvStuecke csv(Gitter.Protokoll(), {';', true});
    DateiSchreiben(*ziel, [&] { return csv.Naechstes(); });
}

void TF_Haupt::BB_druckenClick(QObject*) {
    // Without a default printer the error comes before any dialog.
    const std::unique_ptr<QPrinter> drucker = Standarddrucker();
    if (!Dialoge.Drucken(*drucker))
        return;
    TextDrucken(*drucker, RE_Editor->toPlainText(), RE_Editor->font(),
                RE_Editor->tabStopDistance());
}

void TF_Haupt::Hilfe_AufrufClick(QObject*) {
    if (!F_Hilfe)
        return;
    F_Hilfe->show();
    // show() has no effect on a window that is already visible, so a help window lying behind
    // others is brought forward by these two calls.
    F_Hilfe->raise();
    F_Hilfe->activateWindow();
}

void TF_Haupt::Info_AufrufClick(QObject*) {
    const QChar cr(u'\r');
    Dialoge.Nachricht(QStringLiteral("Info"), QStringLiteral("Zifferkiste") + cr + cr +
                                                  QStringLiteral("    Version " ZK_VERSION "   ") +
                                                  cr + cr +
                                                  QStringLiteral("   Zifferkiste-Team  "));
}

// A changed text no longer matches the program in the machine, so the machine is reset and the
// caption goes back to not ready. The editor can also signal while no machine exists, hence the
// check.
void TF_Haupt::RE_EditorChange(QObject*) {
    if (!Maschine_)
        return;
    MaschineZuruecksetzen();
    BefehlAnzeige->SetText("---------");
    ZeilennummernAktualisieren();
    Status(NichtBereit);
}

void TF_Haupt::RE_EditorKeyDown(QObject*, int&, Qt::KeyboardModifiers) {
    ZeilennummernAktualisieren();
}

void TF_Haupt::ZeilennummernAktualisieren() {
    // The gutter reads the editor's lines when it paints; it need only be told to paint.
    RE_Zeilen->update();
}

// Starts from a reset machine each time and then puts the stored inputs in again. Inputs changed
// in Eingaben_ therefore take effect at the next transfer and not in a machine that is already
// loaded.
void TF_Haupt::Prog_UebergabeClick(QObject*) {
    if (!Maschine_)
        return;
    MaschineZuruecksetzen();
    Maschine_->ProgrammUebergeben();
    // Invalid lines leave the machine not transferred: no "bereit" then.
    if (Maschine_->HatFehler())
        return;
    // As the runner's --zelle: the inputs come after the transfer, before the first step.
    for (const auto& [zelle, wert] : Eingaben_)
        Maschine_->ZelleVorgeben(zelle, wert);
    BefehlAnzeige->SetText("bereit");
    Status(Bereit);
    Sagen(Ansage::Uebergeben());
}

void TF_Haupt::Prog_ausf_schrittClick(QObject*) {
    if (!Maschine_)
        return;
    // Tells a step that ran from a click that found the program finished or not transferred. Only
    // the former is announced, and only after the caption has its final word.
    bool geschritten = false;
    if (Maschine_->IstUebergeben()) {
        Status(Arbeitet);
        if (!Maschine_->IstFertig()) {
            Maschine_->Schritt();
            geschritten = true;
            if (Maschine_ && Maschine_->IstAbgebrochen())
                Status(Abgebrochen);
        }
    } else {
        MeldungZeigen(NichtUebergeben);
    }
    // Comes after the step and outside its branch: a step that finishes the program replaces the
    // working caption in the same click, and a click on a finished program shows the finished
    // caption again.
    if (Maschine_ && Maschine_->IstFertig())
        Status(FertigText);
    if (geschritten)
        SchrittAnsagen();
}

// Comes in through the events a run handles between its steps, so it runs on top of that run and
// can only leave a request. The run has to return by itself, and its own handler then shows how it
// ended.
void TF_Haupt::Prog_abbrechenClick(QObject*) {
    if (Steuerung)
        Steuerung->Abbrechen();
}

void TF_Haupt::Prog_ausf_vollClick(QObject*) {
    if (!Steuerung)
        return;
    // Marks that this run has had no event pass yet; otherwise the time since the previous run
    // would be measured as a gap.
    Messung.LetztesEnde = -1;
    // Returns only when the run is over, with the reason it ended; Laufende turns that into
    // announcement, command text and caption. Other commands can come and go in between, among
    // them the abort.
    Laufende(Steuerung->Vollauf(this, TLaufsteuerung::OhneGrenze, [this] { Status(Arbeitet); }));
}

void TF_Haupt::Bis_hierherClick(QObject*) {
    if (!Steuerung)
        return;
    Laufende(Steuerung->BisZeile(this, MenueZeile + 1, [this] { Status(Arbeitet); }));
}

// A step back that was refused leaves texts and caption as they are. Otherwise the step count
// decides: 1 or more steps left show the working caption, 0 the one after a transfer.
void TF_Haupt::Schritt_zurueckClick(QObject*) {
    if (!Steuerung || !Steuerung->SchrittZurueck())
        return;
    // Back at the transfer the texts are those of the transfer; else those of a step.
    if (Maschine_->Schrittzahl() == 0) {
        BefehlAnzeige->SetText("bereit");
        Status(Bereit);
    } else {
        Status(Arbeitet);
    }
    Sagen(Ansage::SchrittZurueck(*Maschine_, RE_Editor->Laufstand()));
}

void TF_Haupt::Zusatzmenue(QMenu& menue, int zeile) {
    ZusatzFuerZeile(zeile);
    menue.addAction(Haltepunkt_umschalten);
    menue.addAction(Haltepunkte_entfernen);
    menue.addSeparator();
    menue.addAction(Bis_hierher);
    menue.addAction(Schritt_zurueck);
    menue.addSeparator();
    menue.addAction(Aufgabe_pruefen);
}

// Stores the line the entries will act on and sets their text and state for it, both for the
// context menu and for the keys. Lines count from 0, so in a text of 5 lines a value of -1 or 5
// disables the toggle and Bis_hierher.
void TF_Haupt::ZusatzFuerZeile(int zeile) {
    MenueZeile = zeile;
    const bool programmzeile = zeile >= 0 && zeile < RE_Editor->Zeilenzahl();
    Haltepunkt_umschalten->setText(RE_Editor->Haltepunkt(zeile)
                                       ? QStringLiteral("Haltepunkt entfernen")
                                       : QStringLiteral("Haltepunkt setzen"));
    Haltepunkt_umschalten->setEnabled(programmzeile);
    Haltepunkte_entfernen->setEnabled(RE_Editor->HatHaltepunkte());
    Bis_hierher->setEnabled(programmzeile && !VollaufAktiv());
    // Going back needs a transferred program with at least one step done, and no full run that is
    // using the machine at the same moment.
    Schritt_zurueck->setEnabled(Maschine_ && !VollaufAktiv() &&
                                Maschine_->Zustand() != TMaschinenzustand::NichtUebergeben &&
                                Maschine_->Schrittzahl() > 0);
}

TF_Aufgabe* TF_Haupt::Aufgabenfenster() const {
    return Aufgabenfenster_.data();
}

// The place where Eingaben_ is replaced, so the list and the mark on the grid cannot drift apart.
// The machine is not touched here.
void TF_Haupt::EingabenSetzen(TZellvorgaben eingaben) {
    Eingaben_ = std::move(eingaben);
    Eingabenmarke->SetEingaben(Eingaben_);
}

void TF_Haupt::Protokoll_eingabenClick(QObject*) {
    const std::optional<QString> text = Dialoge.Text(
        QStringLiteral("Eingaben"), QStringLiteral("Zellen vor dem Lauf, z. B. 1=6 2=7"),
        QString::fromStdString(EingabenText(Eingaben_)));
    if (!text)
        return;
    // A bad entry ends the command with its message before the old inputs are replaced.
    EingabenSetzen(EingabenLesen(text->toStdString()));
}

void TF_Haupt::Aufgabe_pruefenClick(QObject*) {
    const std::optional<QString> name =
        Dialoge.DateiOeffnen({QDir::current().filePath(QStringLiteral("Aufgaben")), QString(),
                              QStringLiteral("Aufgabe (*.json)"), QStringLiteral("json")});
    if (!name)
        return;
    // A task that cannot be read ends the command with the runner's message.
    TAufgabe aufgabe = AufgabeLesen(QFile::encodeName(*name).toStdString());
    // A copy of the text as it stands now; later typing does not change the lines handed to the
    // task window.
    const std::vector<std::string> zeilen = Editorzeilen();
    // One task window at a time: the new check replaces the last.
    if (Aufgabenfenster_)
        Aufgabenfenster_->close();
    // The earlier window is closed only after the new task has been read, so a file that cannot be
    // read leaves the earlier check open.
    Aufgabenfenster_ = new TF_Aufgabe(std::move(aufgabe), zeilen, this);
    // Cells taken over from the task window replace the current inputs as a whole and, like those
    // typed in by hand, wait for the next transfer.
    Aufgabenfenster_->Uebernehmen = [this](const TZellvorgaben& zellen) { EingabenSetzen(zellen); };
    Aufgabenfenster_->show();
}

// Shows how a run ended. A null text in the result of AnzeigeNachLauf means that the command text
// or the caption stays as the run left it.
void TF_Haupt::Laufende(TLaufende ende) {
    LaufendeAnsagen(ende);
    if (ende == TLaufende::NichtUebergeben)
        MeldungZeigen(NichtUebergeben);
    const TEndeAnzeige anzeige = AnzeigeNachLauf(ende);
    if (anzeige.Befehl)
        BefehlAnzeige->SetText(anzeige.Befehl);
    if (anzeige.Status)
        Status(anzeige.Status);
}

int TF_Haupt::Pause() {
    // Reads the scroll bar on each call, so moving it during a run already counts at the next
    // call.
    return Scroll_wait->value();
}

// Handles waiting events and measures how smoothly that goes. If one pass lasts from 100 to 105
// and the next from 130 to 138 on Uhr(), the gap is 25 and the longer pass 8. The first pass of a
// full run has no predecessor and counts no gap.
void TF_Haupt::EreignisseBehandeln() {
    const std::int64_t anfang = Uhr();
    if (Messung.LetztesEnde >= 0)
        Messung.LaengsteLuecke = std::max(Messung.LaengsteLuecke, anfang - Messung.LetztesEnde);
    // Clicks, keys and close requests are carried out here, in the middle of a run; this is one
    // way a command comes to run inside another.
    QCoreApplication::processEvents();
    Messung.LetztesEnde = Uhr();
    Messung.LaengsterPass = std::max(Messung.LaengsterPass, Messung.LetztesEnde - anfang);
}

// Waits without freezing the window: the local event loop goes on handling events until the timer
// fires or PauseBeenden ends it, whichever comes first. Loop and timer live on the stack and must
// not be used after the return.
void TF_Haupt::Pausieren(int millisekunden) {
    QEventLoop schleife;
    QTimer wecker;
    wecker.setSingleShot(true);
    // Qt's default coarse timer may be off by about 5 percent, which is 125 ms on a pause of 2500
    // ms.
    wecker.setTimerType(Qt::PreciseTimer);
    connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
    // An event handled during the wait may itself lead to a pause. Keeping the outer loop and
    // putting it back afterwards makes AktivePause point at the innermost loop still running,
    // never at one that has already left the stack.
    QEventLoop* aeussere = AktivePause;
    AktivePause = &schleife;
    wecker.start(millisekunden);
    schleife.exec();
    AktivePause = aeussere;
}

// Ends only the innermost pause and does nothing when none is running. An outer pause goes on
// until its own timer fires.
void TF_Haupt::PauseBeenden() {
    if (AktivePause)
        AktivePause->quit();
}
