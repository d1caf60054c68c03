#pragma once
// The Qt window fOmbrel: a view of the headless window model that a person can use.
//
// Architecture: OmbrelProgram owns the truth, the window model and its handlers. This window
// builds one widget per control of the layout table, turns each user event into one model
// operation (a pick, an offered character, a stored text, a choice, a click, a committed edit
// field) and then mirrors the model into the widgets from one place, refresh(), which redraws
// only the controls whose revision changed and keeps the widgets' signals blocked meanwhile. A
// Qt signal never runs a handler: handlers run inside the model operations only.
//
// What is Qt's stays here: geometry, fonts, borders, the focus order, which key press types
// which character, and the Enter and Esc roles of the two command buttons. What the program
// decides (the key filters, the selection rule, the edit-field commit rule, the beep) it leaves
// to the model; the beep sink in particular is left to whoever runs the window.

#include <QEvent>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/ControlHelp.h"
#include "ui/Layout.h"
#include "ui/OmbrelProgram.h"
#include "ui/qt/main/WindowStyle.h"

class QComboBox;
class QCompleter;
class QKeyEvent;

namespace ombrel {

class HelpWindow;
class PlanButton;
class PlanWindow;
class UserActionFilter;
class WindowNote;
class TextFitting;

class OmbrelWindow : public QWidget {
    Q_OBJECT

  public:
    // Builds the widgets and mirrors the model once. Connects the model's focus and
    // end-of-program sinks to this window; `program` must outlive it.
    explicit OmbrelWindow(OmbrelProgram& program, QWidget* parent = nullptr);
    ~OmbrelWindow() override;
    OmbrelWindow(const OmbrelWindow&) = delete;
    OmbrelWindow& operator=(const OmbrelWindow&) = delete;

    // Brings every widget whose control changed since the last call up to date with the
    // model. Runs after each user event; call it after changing the model from outside.
    void refresh();

    // Gives the controls the help that waits for the window to be drawn: at start all of it but
    // the history boxes' placeholders, and after a Calculate the estimates' best finish lines,
    // which need the finish plan (the drawing needs neither). Runs after that drawing and
    // before any tooltip shows; call it before reading a tooltip or a description from outside.
    void completeHelp();

    // The widget of the control named `name`, or nullptr.
    QWidget* widget(std::string_view name) const;

    // Opens the help window (F1), or brings it to the front, at the section headed `section`
    // when one is given; nullptr until it was first opened.
    void showHelp(const QString& section = {});
    const HelpWindow* helpWindow() const { return help_; }

    // The finish plan (F2, the "Plan…" button): its window opened, or built and not shown.
    void showPlan();
    PlanWindow& planWindow();

    // How values are fitted into their boxes, and the note beside a control.
    const TextFitting& textFitting() const { return *textFitting_; }
    const WindowNote& note() const { return *note_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    static constexpr std::uint64_t kNotShown = std::numeric_limits<std::uint64_t>::max();

    // One control of the model and the widget that shows it.
    struct Binding {
        const ControlSpec* design;
        ControlRef control;
        QWidget* widget;
        std::uint64_t shownRevision = kNotShown;
        std::uint64_t shownItemsRevision = kNotShown;
        // The help last given to the widget and what it was made for, so that an action that
        // changes none of it makes no help again.
        std::optional<ControlHelp> help;
        HelpState helpState;
        QString helpListText;  // the closed list's text when its tooltip was made
        int helpFontGeneration = -1;
        std::uint64_t helpNoteRevision = kNotShown;
        bool helpAwaitsBestFinish = false;
    };

    void createWidgets();
    QWidget* createWidget(const ControlSpec& design, QWidget* parent, QCompleter& editFieldStandIn);
    void connectUserEvents(std::size_t bindingIndex);
    // The Tab order of the design; the last stop in it.
    QWidget& setUpFocusOrder();
    void connectSinks();
    void fitTextsToBoxes();
    void fitCaptionsToBoxes();
    // After a move to another screen, a DPI change or a new application font: the font is
    // chosen and every text fitted again, as at start.
    void chooseFontAgain();

    // The funnel of every user event: the model operation, then one refresh.
    void perform(const std::function<void()>& modelOperation);

    void mirror(Binding& binding);
    void mirrorList(Binding& binding, const DropDownList& list);
    void mirrorNote();
    // The tooltip, the accessible description, the placeholder and the dimming the program
    // gives each control now (see ControlHelp).
    void mirrorHelp();
    void mirrorHelp(Binding& binding, const HelpState& state, bool completing = false);

    // Whether `widget` is part of this window: one of its widgets, an open list's popup, or
    // the note.
    bool owns(const QWidget* widget) const;
    // A key, a mouse press or a turn of the wheel begins the user's next action at `target`:
    // the note goes, unless it was made by leaving an edit field on this very mouse press, and
    // a key typed into a text box goes on with the typing run there.
    void userActionBegins(QEvent::Type type, const QWidget* target = nullptr);

    // True when the key press is to be swallowed.
    bool filterTypedKey(TextBox& box, const QKeyEvent& key);
    // False when the typed text was refused.
    bool commitEditField(Binding& binding);
    // Enter, Esc, F1 and F2 anywhere in the window; true when `key` took its role.
    bool keyRole(int key);
    void pressEnter();
    void pressEscape();
    void moveFocusTo(std::string_view controlName);

    Binding* bindingOf(const QObject* widget);

    OmbrelProgram& program_;
    WindowModel& model_;
    std::vector<Binding> bindings_;
    std::unordered_map<const QObject*, std::size_t> bindingIndexOf_;
    UserActionFilter* userActions_ = nullptr;
    TextFitting* textFitting_ = nullptr;
    WindowNote* note_ = nullptr;
    HelpWindow* help_ = nullptr;
    PlanButton* plan_ = nullptr;
    std::uint64_t shownNoteRevision_ = kNotShown;
    int fontGeneration_ = 0;              // counts the fonts chosen
    bool helpAwaits_ = false;             // see completeHelp
    bool noteMadeByThisPress_ = false;    // see userActionBegins
    bool refusedCalculateClick_ = false;  // the press on "Calculate" left a refused edit field
    bool swallowCalculateClick_ = false;  // so the click that follows it calculates nothing
    int actionDepth_ = 0;
    std::optional<std::string> pendingFocus_;
    bool ended_ = false;
};

}  // namespace ombrel
