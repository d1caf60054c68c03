#include "ui/qt/main/OmbrelWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "gamedata/TextEncoding.h"
#include "platform/SystemText.h"
#include "ui/ControlHelp.h"
#include "ui/NoteText.h"
#include "ui/TextLines.h"
#include "ui/qt/help/HelpWindow.h"
#include "ui/qt/main/FontChangeWatch.h"
#include "ui/qt/main/ListItemsModel.h"
#include "ui/qt/main/ListWheelGuard.h"
#include "ui/qt/main/NumberBoxKeys.h"
#include "ui/qt/main/PlanButton.h"
#include "ui/qt/main/UserActionFilter.h"
#include "ui/qt/main/WindowAccessibility.h"
#include "ui/qt/main/WindowFont.h"
#include "ui/qt/shared/PlainToolTips.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/TextFitting.h"
#include "ui/qt/shared/WindowNote.h"

namespace ombrel {

namespace {

// Marks a value label drawn dimmed, as an out-of-date result.
constexpr char kDimmed[] = "dimmed";

// Model strings are the data file's bytes; they are decoded only for display.
QString shownText(std::string_view bytes) {
    return QString::fromUtf8(displayText(bytes));
}

QString shownText(const DropDownList& list) {
    return list.selectedIndex() < 0 ? QString() : shownText(list.itemText(list.selectedIndex()));
}

QRect pixelRect(const TwipRect& rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

Qt::Alignment horizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Centre:
            return Qt::AlignHCenter;
        case Alignment::Right:
            return Qt::AlignRight;
        case Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

bool takesFocus(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Frame;
}

// Makes `list` editable without what Qt builds for an edit field by default: setEditable()
// builds the list's popup at once, and setLineEdit() builds a completer for a field that comes
// without one. So the field comes with `standIn`, which is taken away again at once. Typed text
// is committed by the program's own rule: Qt must neither complete it nor append it as an item.
// Text dropped on the field would change it without the focus, so nothing would commit it and
// the field would show a date other than the list's: the field takes no drops.
void giveEditField(QComboBox& list, QCompleter& standIn) {
    auto* field = new QLineEdit(&list);
    field->setAcceptDrops(false);
    field->setCompleter(&standIn);
    list.setLineEdit(field);
    list.setCompleter(nullptr);
    list.setInsertPolicy(QComboBox::NoInsert);
}

// Completes the window's help (see OmbrelWindow::completeHelp) before a tooltip is read for
// showing. Installed after PlainToolTips, so it sees the event first.
class HelpBeforeToolTip : public QObject {
  public:
    explicit HelpBeforeToolTip(OmbrelWindow& window) : QObject(&window), window_(window) {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            window_.completeHelp();
        }
        return false;
    }

  private:
    OmbrelWindow& window_;
};

}  // namespace

OmbrelWindow::OmbrelWindow(OmbrelProgram& program, QWidget* parent)
    : QWidget(parent), program_(program), model_(program.fOmbrel) {
    const WindowSpec& window = windowSpec();
    setObjectName(toQString(window.name));
    setWindowTitle(toQString(window.title));
    setFixedSize(toPixels(window.clientWidth), toPixels(window.clientHeight));
    setFont(windowFont());

    createWidgets();
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        connectUserEvents(i);
    }
    QWidget& lastTabStop = setUpFocusOrder();
    setUpAccessibility(*this, model_);
    plan_ = new PlanButton(*this, lastTabStop, program_,
                           [this] { showHelp(HelpWindow::kFinishPlanSection); });
    note_ = new WindowNote(*this);
    connectSinks();
    refresh();
    fitTextsToBoxes();
    // The first paint needs only the history boxes' placeholders of the help; the rest follows
    // once the window is drawn (completeHelp), in the fonts just chosen.
    for (const Binding& binding : bindings_) {
        if (auto* box = qobject_cast<QLineEdit*>(binding.widget)) {
            box->setPlaceholderText(toQString(helpPlaceholder(*binding.design)));
        }
    }
    helpAwaits_ = true;
    new ListWheelGuard(*this, [this](QWidget& list) {
        model_.showNote(list.objectName().toStdString(), wheelPassedOnNote());
        mirrorNote();
    });
    new FontChangeWatch(*this, [this] { chooseFontAgain(); });
    new PlainToolTips(this);
    new HelpBeforeToolTip(*this);

    userActions_ = new UserActionFilter(
        {*this, [this](const QWidget& widget) { return owns(&widget); },
         [this](QEvent::Type type, const QWidget& target) { userActionBegins(type, &target); },
         [this] { return note_->shown() != nullptr; }, [this](int key) { return keyRole(key); }});

    if (QWidget* first = widget("ddTurn")) {
        first->setFocus(Qt::OtherFocusReason);
    }
}

OmbrelWindow::~OmbrelWindow() {
    // No user action reaches a window that is going.
    delete userActions_;
    model_.focusSink = nullptr;
    model_.endProgramSink = nullptr;
}

void OmbrelWindow::createWidgets() {
    const std::span<const ControlSpec> layout = windowLayout();
    bindings_.reserve(layout.size());
    QCompleter editFieldStandIn;  // see giveEditField
    // Frames first, so that every control finds its container whatever the table's order.
    for (const bool framePass : {true, false}) {
        for (const ControlSpec& design : layout) {
            if ((design.kind == ControlKind::Frame) != framePass) {
                continue;
            }
            const std::optional<ControlRef> control = model_.control(design.name);
            if (!control) {
                throw std::logic_error("the window model has no control " +
                                       std::string(design.name));
            }
            QWidget* parent = design.container.empty() ? this : widget(design.container);
            if (parent == nullptr) {
                throw std::logic_error("no frame " + std::string(design.container));
            }
            QWidget* created = createWidget(design, parent, editFieldStandIn);
            bindingIndexOf_[created] = bindings_.size();
            bindings_.push_back(Binding{
                &design, *control, created, kNotShown, kNotShown, {}, {}, {}, -1, kNotShown});
        }
    }
}

QWidget* OmbrelWindow::createWidget(const ControlSpec& design, QWidget* parent,
                                    QCompleter& editFieldStandIn) {
    const ControlStyle& style = design.style;
    QWidget* created = nullptr;
    switch (design.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(style.wordWrap);
            // A wrapped caption starts at the top, as its second line needs all the height.
            label->setAlignment(horizontalAlignment(style.alignment) |
                                (style.wordWrap ? Qt::AlignTop : Qt::AlignVCenter));
            if (style.border) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                label->setLineWidth(1);
            }
            created = label;
            break;
        }
        case ControlKind::TextBox: {
            auto* box = new QLineEdit(parent);
            box->setAlignment(horizontalAlignment(style.alignment) | Qt::AlignVCenter);
            // Composed input would reach the text without passing the key filter.
            box->setAttribute(Qt::WA_InputMethodEnabled, false);
            useNumberBoxMenu(*box);
            created = box;
            break;
        }
        case ControlKind::DropDownList:
        case ControlKind::EditableDropDownList: {
            auto* list = new QComboBox(parent);
            // Editable before it is filled: the other way round costs three times as much.
            if (design.kind == ControlKind::EditableDropDownList) {
                giveEditField(*list, editFieldStandIn);
            }
            created = list;
            break;
        }
        case ControlKind::Frame:
            created = new QGroupBox(toQString(design.caption), parent);
            break;
        case ControlKind::OptionButton:
            created = new QRadioButton(parent);
            break;
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(parent);
            button->setAutoDefault(false);
            // Only the look: Enter is handled by the window for every control.
            button->setDefault(style.role == ButtonRole::Default);
            created = button;
            break;
        }
    }
    created->setObjectName(toQString(design.name));
    created->setGeometry(pixelRect(design.rect));
    // Set only where the weight differs from the container's (the plain boxes in the frame with
    // a bold caption): a drop-down list given a font builds its popup at once.
    if (style.bold != parent->font().bold()) {
        QFont font = parent->font();
        font.setBold(style.bold);
        created->setFont(font);
    }
    if (!style.tooltip.empty()) {
        created->setToolTip(toQString(style.tooltip));
    }
    return created;
}

void OmbrelWindow::connectUserEvents(std::size_t bindingIndex) {
    Binding& binding = bindings_[bindingIndex];
    QWidget* shown = binding.widget;
    switch (binding.design->kind) {
        case ControlKind::TextBox: {
            auto* edit = static_cast<QLineEdit*>(shown);
            TextBox* box = std::get<TextBox*>(binding.control);
            edit->installEventFilter(this);
            connect(edit, &QLineEdit::textEdited, this, [this, box](const QString& text) {
                perform([&] { box->setText(text.toStdString()); });
            });
            break;
        }
        case ControlKind::EditableDropDownList:
            shown->installEventFilter(this);
            [[fallthrough]];
        case ControlKind::DropDownList: {
            DropDownList* list = std::get<DropDownList*>(binding.control);
            // `activated` only: currentIndexChanged also fires for changes made by code.
            connect(static_cast<QComboBox*>(shown), &QComboBox::activated, this,
                    [this, list, bindingIndex](int index) {
                        if (index == list->selectedIndex()) {
                            return;
                        }
                        // The widget moved by itself; show the model's choice whatever it is.
                        bindings_[bindingIndex].shownRevision = kNotShown;
                        perform([&] { list->userPick(index); });
                    });
            break;
        }
        case ControlKind::OptionButton: {
            OptionButton* option = std::get<OptionButton*>(binding.control);
            connect(static_cast<QRadioButton*>(shown), &QRadioButton::toggled, this,
                    [this, option](bool checked) {
                        if (checked && !option->value()) {
                            perform([&] { option->choose(); });
                        }
                    });
            break;
        }
        case ControlKind::CommandButton: {
            CommandButton* button = std::get<CommandButton*>(binding.control);
            auto* pushButton = static_cast<QPushButton*>(shown);
            if (button == &model_.cmdCalc) {
                connect(pushButton, &QPushButton::pressed, this, [this] {
                    swallowCalculateClick_ = std::exchange(refusedCalculateClick_, false);
                });
            }
            connect(pushButton, &QPushButton::clicked, this, [this, button] {
                // A click whose press the program refused (a typed date that is no date) is
                // no Calculate, as Enter after such a date is none.
                if (button == &model_.cmdCalc && std::exchange(swallowCalculateClick_, false)) {
                    return;
                }
                perform([&] { button->click(); });
            });
            break;
        }
        case ControlKind::Label:
        case ControlKind::Frame:
            break;
    }
}

QWidget& OmbrelWindow::setUpFocusOrder() {
    std::vector<const ControlSpec*> stops;
    for (const Binding& binding : bindings_) {
        if (takesFocus(binding.design->kind)) {
            stops.push_back(binding.design);
        }
    }
    std::ranges::sort(stops, {}, &ControlSpec::tabIndex);
    // The chain of focus-taking widgets closes on itself: Tab from the last reaches the first.
    for (std::size_t i = 1; i < stops.size(); ++i) {
        setTabOrder(widget(stops[i - 1]->name), widget(stops[i]->name));
    }
    return *widget(stops.back()->name);
}

void OmbrelWindow::connectSinks() {
    model_.focusSink = [this](std::string_view controlName) {
        // Inside a handler the focus moves once the handler is done, so that leaving an edit
        // field cannot start another handler inside it.
        pendingFocus_ = std::string(controlName);
        if (actionDepth_ == 0) {
            moveFocusTo(*std::exchange(pendingFocus_, std::nullopt));
        }
    };
    model_.endProgramSink = [this] {
        ended_ = true;
        close();
        QCoreApplication::quit();
    };
}

void OmbrelWindow::fitTextsToBoxes() {
    fitCaptionsToBoxes();

    // The values: the 16 labels with a border, the text boxes and the date lists' edit fields.
    textFitting_ = new TextFitting(this);
    for (const Binding& binding : bindings_) {
        const ControlKind kind = binding.design->kind;
        if ((kind == ControlKind::Label && binding.design->style.border) ||
            kind == ControlKind::TextBox || kind == ControlKind::EditableDropDownList) {
            textFitting_->watch(binding.widget);
        }
    }
}

void OmbrelWindow::fitCaptionsToBoxes() {
    // Every caption of the design and every date must show whole in the window's font.
    std::vector<TextsToFit> fixedTexts;
    // The thirteen date lists hold the same 541 dates: one shared text list is measured once.
    std::vector<std::pair<const std::vector<std::string>*, QStringList>> listItems;
    for (const Binding& binding : bindings_) {
        if (const auto* const* list = std::get_if<DropDownList*>(&binding.control)) {
            if (*list == &model_.ddGame) {
                continue;  // the game texts come from the data file
            }
            const std::vector<std::string>& items = (*list)->items();
            auto same = std::ranges::find_if(
                listItems, [&](const auto& measured) { return *measured.first == items; });
            if (same == listItems.end()) {
                QStringList texts;
                texts.reserve(static_cast<qsizetype>(items.size()));
                for (const std::string& item : items) {
                    texts.append(shownText(item));
                }
                same = listItems.emplace(listItems.end(), &items, std::move(texts));
            }
            fixedTexts.push_back({binding.widget, same->second});
        } else if (!binding.design->caption.empty()) {
            fixedTexts.push_back({binding.widget, {toQString(binding.design->caption)}});
        }
    }
    if (const double size = largestFittingPointSize(*this, fixedTexts);
        size < font().pointSizeF()) {
        applyPointSize(*this, size);
    }
}

void OmbrelWindow::chooseFontAgain() {
    // Every widget back to the font it was created with: the window's, bold where the design's
    // weight differs from the container's (containers come first, as they were created).
    setFont(windowFont());
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow()) {
            child->setFont(QFont());
        }
    }
    for (const Binding& binding : bindings_) {
        const QFont container = binding.widget->parentWidget()->font();
        if (binding.design->style.bold != container.bold()) {
            QFont own = container;
            own.setBold(binding.design->style.bold);
            binding.widget->setFont(own);
        }
    }
    fitCaptionsToBoxes();
    textFitting_->fitAgain();
    ++fontGeneration_;
    // Whether the closed game list cuts its game, and so shows it in its tooltip, depends on
    // the font too. Only that list is mirrored again: a date being typed stays as it is.
    if (Binding* games = bindingOf(widget("ddGame"))) {
        games->shownRevision = kNotShown;
        refresh();
    }
}

void OmbrelWindow::perform(const std::function<void()>& modelOperation) {
    ++actionDepth_;
    try {
        modelOperation();
    } catch (...) {
        --actionDepth_;
        throw;
    }
    if (--actionDepth_ > 0) {
        return;
    }
    refresh();
    if (pendingFocus_) {
        moveFocusTo(*std::exchange(pendingFocus_, std::nullopt));
    }
}

void OmbrelWindow::refresh() {
    for (Binding& binding : bindings_) {
        const QSignalBlocker blocker(binding.widget);
        mirror(binding);
    }
    mirrorHelp();
    mirrorNote();
    if (plan_ != nullptr) {
        plan_->refresh();
    }
}

void OmbrelWindow::mirrorHelp() {
    // Not before the window's font is chosen: whether a list shows its text whole depends on
    // it, and the constructor gives every control its help once it is.
    if (textFitting_ == nullptr) {
        return;
    }
    const HelpState state = helpState(program_);
    for (Binding& binding : bindings_) {
        mirrorHelp(binding, state);
    }
}

void OmbrelWindow::mirrorHelp(Binding& binding, const HelpState& state, bool completing) {
    // Most controls' help is fixed, and the rest follow a few values of the program: the help
    // is made again only when those change, not at every key.
    const bool helpChanged = completing || !binding.help ||
                             (helpFollowsState(*binding.design) && binding.helpState != state);
    if (helpChanged) {
        // New results are drawn before their finish plan is worked out for the estimates'
        // best finish lines: the plan waits for completeHelp().
        const bool newResults =
            binding.help && binding.helpState.calculations != state.calculations;
        binding.helpAwaitsBestFinish =
            !completing && newResults && helpNamesBestFinish(program_, *binding.design);
        helpAwaits_ = helpAwaits_ || binding.helpAwaitsBestFinish;
        binding.help = controlHelp(program_, *binding.design, !binding.helpAwaitsBestFinish);
        binding.helpState = state;
    }
    const ControlHelp& help = *binding.help;
    QWidget* shown = binding.widget;

    auto* list = qobject_cast<QComboBox*>(shown);
    const QString listText =
        list != nullptr && !list->isEditable() ? list->currentText() : QString();
    if (helpChanged || listText != binding.helpListText ||
        fontGeneration_ != binding.helpFontGeneration) {
        binding.helpListText = listText;
        binding.helpFontGeneration = fontGeneration_;
        QString toolTip = toQString(help.toolTip);
        // A closed list whose text it shows elided gives the text whole first.
        if (!listText.isEmpty() && !fitsWhole(*list, listText, list->font())) {
            const QString whole =
                toQString(wrappedLines(listText.toStdString(), kToolTipLineLength));
            toolTip = toolTip.isEmpty() ? whole : whole + "\n\n" + toolTip;
        }
        textFitting_->setToolTip(shown, toolTip);
    }

    if (!helpChanged && binding.helpNoteRevision == model_.noteRevision()) {
        return;
    }
    binding.helpNoteRevision = model_.noteRevision();
    // While a note stands beside the control, its description is the note: a screen reader does
    // not read a note that pops up, but reads the description of the control with the focus,
    // which is where a refusal puts the focus.
    const std::optional<WindowModel::Note>& note = model_.note();
    const QString description = note && note->control == binding.design->name
                                    ? toQString(note->text)
                                    : toQString(help.description);
    if (shown->accessibleDescription() != description) {
        shown->setAccessibleDescription(description);
    }

    if (auto* box = qobject_cast<QLineEdit*>(shown)) {
        if (const QString placeholder = toQString(help.placeholder);
            box->placeholderText() != placeholder) {
            box->setPlaceholderText(placeholder);
        }
    } else if (auto* label = qobject_cast<QLabel*>(shown);
               label != nullptr && label->property(kDimmed).toBool() != help.outOfDate) {
        // An out-of-date result keeps its value, drawn dimmed by a role of the palette rather
        // than a colour of its own, so that it follows palette and theme changes either way.
        label->setProperty(kDimmed, help.outOfDate);
        label->setForegroundRole(help.outOfDate ? QPalette::PlaceholderText : QPalette::NoRole);
    }
}

void OmbrelWindow::completeHelp() {
    if (!std::exchange(helpAwaits_, false)) {
        return;
    }
    const HelpState state = helpState(program_);
    for (Binding& binding : bindings_) {
        if (!binding.help) {
            mirrorHelp(binding, state);
        } else if (binding.helpAwaitsBestFinish) {
            mirrorHelp(binding, state, true);
        }
    }
}

bool OmbrelWindow::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::UpdateRequest) {
        // The window has drawn what changed: now the help that waited for it.
        completeHelp();
    } else if (event->type() == QEvent::Paint && helpAwaits_) {
        // The window itself is drawn first, its controls after it, and an exposed window is
        // drawn without an update request: the help follows once this drawing is done.
        QMetaObject::invokeMethod(this, &OmbrelWindow::completeHelp, Qt::QueuedConnection);
    }
    return handled;
}

void OmbrelWindow::mirrorNote() {
    if (note_ == nullptr || model_.noteRevision() == shownNoteRevision_) {
        return;
    }
    shownNoteRevision_ = model_.noteRevision();
    const std::optional<WindowModel::Note>& note = model_.note();
    QWidget* anchor = note ? widget(note->control) : nullptr;
    if (anchor == nullptr) {
        note_->hide();
    } else {
        note_->show(*anchor, toQString(note->text));
    }
    // The note's control takes it as its description, and gives it back after.
    mirrorHelp();
}

bool OmbrelWindow::owns(const QWidget* shown) const {
    for (const QWidget* widget = shown; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == this) {
            return true;
        }
    }
    return false;
}

void OmbrelWindow::userActionBegins(QEvent::Type type, const QWidget* target) {
    // Leaving an edit field with a mouse press commits its text before the press itself
    // arrives here; a note that commit made is the answer to this press, not what it ends.
    if (type == QEvent::MouseButtonPress && std::exchange(noteMadeByThisPress_, false)) {
        return;
    }
    noteMadeByThisPress_ = false;
    const Binding* typedInto = type == QEvent::ShortcutOverride ? bindingOf(target) : nullptr;
    const bool intoBox = typedInto != nullptr && typedInto->design->kind == ControlKind::TextBox;
    model_.userActionBegins(intoBox ? typedInto->design->name : std::string_view());
    mirrorNote();
}

void OmbrelWindow::mirror(Binding& binding) {
    if (auto* const* list = std::get_if<DropDownList*>(&binding.control)) {
        mirrorList(binding, **list);
        return;
    }
    const std::uint64_t revision = std::visit(
        [](const auto* control) -> std::uint64_t {
            if constexpr (std::is_same_v<decltype(control), const Frame*>) {
                return 0;
            } else {
                return control->revision();
            }
        },
        binding.control);
    if (revision == binding.shownRevision) {
        return;
    }
    binding.shownRevision = revision;
    QWidget* shown = binding.widget;
    if (const auto* label = std::get_if<Label*>(&binding.control)) {
        auto* caption = static_cast<QLabel*>(shown);
        const QString before = caption->text();
        caption->setText(shownText((*label)->caption()));
        if (textFitting_ != nullptr) {
            textFitting_->fit(shown);
        }
        announceTextChange(*caption, before);
    } else if (const auto* box = std::get_if<TextBox*>(&binding.control)) {
        auto* edit = static_cast<QLineEdit*>(shown);
        // Setting the text the box already holds would move its cursor to the end.
        if (const QString text = shownText((*box)->text()); edit->text() != text) {
            edit->setText(text);
            if (textFitting_ != nullptr) {
                textFitting_->fit(shown);
            }
        }
    } else if (const auto* option = std::get_if<OptionButton*>(&binding.control)) {
        auto* radio = static_cast<QRadioButton*>(shown);
        radio->setText(shownText((*option)->caption()));
        // Unchecking happens through the group: checking one radio unchecks the other.
        if ((*option)->value()) {
            radio->setChecked(true);
        }
        // The pair is one Tab stop, entered at the chosen button.
        radio->setFocusPolicy((*option)->value() ? Qt::StrongFocus : Qt::ClickFocus);
    } else if (const auto* button = std::get_if<CommandButton*>(&binding.control)) {
        static_cast<QPushButton*>(shown)->setText(shownText((*button)->caption()));
    }
}

void OmbrelWindow::mirrorList(Binding& binding, const DropDownList& list) {
    auto* combo = static_cast<QComboBox*>(binding.widget);
    if (list.itemsRevision() != binding.shownItemsRevision) {
        // The combo box reads the list's own items (see ListItemsModel).
        if (auto* items = dynamic_cast<ListItemsModel*>(combo->model())) {
            items->itemsChanged();
        } else {
            combo->setModel(new ListItemsModel(list, combo));
        }
        binding.shownItemsRevision = list.itemsRevision();
        binding.shownRevision = kNotShown;
    }
    if (list.revision() == binding.shownRevision) {
        return;
    }
    binding.shownRevision = list.revision();
    if (combo->currentIndex() != list.selectedIndex()) {
        combo->setCurrentIndex(list.selectedIndex());
    }
    if (combo->isEditable()) {
        if (const QString text = shownText(list); combo->currentText() != text) {
            combo->setEditText(text);
        }
    }
}

bool OmbrelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (Binding* binding = bindingOf(watched)) {
            if (auto* const* box = std::get_if<TextBox*>(&binding->control)) {
                return filterTypedKey(**box, *static_cast<QKeyEvent*>(event));
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening the list's own popup or leaving the window keeps the typed text for later;
        // so does the window closing, which must run nothing more. The focus goes into a popup
        // by its reason only from the second opening on: the first time the popup's view takes
        // it when it is already open, with no particular reason. So an open popup decides.
        const bool leavesTheList =
            QApplication::activePopupWidget() == nullptr && reason != Qt::ActiveWindowFocusReason;
        if (Binding* binding = bindingOf(watched);
            binding != nullptr && binding->design->kind == ControlKind::EditableDropDownList &&
            leavesTheList && !ended_ && actionDepth_ == 0) {
            const bool byMouse = reason == Qt::MouseFocusReason;
            if (byMouse) {
                userActionBegins(QEvent::None);  // the press that moves the focus
            }
            const bool committed = commitEditField(*binding);
            if (byMouse) {
                noteMadeByThisPress_ = true;
                // The focus has already moved to what the press is on.
                refusedCalculateClick_ =
                    !committed && QApplication::focusWidget() == widget("cmdCalc");
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OmbrelWindow::closeEvent(QCloseEvent* event) {
    ended_ = true;
    QWidget::closeEvent(event);
}

void OmbrelWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    mirrorNote();
}

bool OmbrelWindow::filterTypedKey(TextBox& box, const QKeyEvent& key) {
    const std::optional<int> character = typedCharacter(key);
    if (!character) {
        return false;
    }
    bool letThrough = false;
    perform([&] { letThrough = box.offerKey(*character); });
    // A character let through is inserted by the QLineEdit itself, which reports the new
    // text through textEdited.
    return !letThrough;
}

bool OmbrelWindow::commitEditField(Binding& binding) {
    auto* combo = static_cast<QComboBox*>(binding.widget);
    DropDownList& list = *std::get<DropDownList*>(binding.control);
    const QString typed = combo->currentText();
    if (typed == shownText(list)) {
        return true;  // nothing typed
    }
    // A rejected text changes nothing in the model, yet the field must show the selection
    // again, so the list is mirrored whatever its revision.
    binding.shownRevision = kNotShown;
    bool committed = false;
    perform([&] { committed = program_.commitTypedText(list, typed.toStdString()); });
    return committed;
}

void OmbrelWindow::pressEnter() {
    if (QApplication::focusWidget() == &plan_->button()) {
        showPlan();
        return;
    }
    Binding* focused = bindingOf(QApplication::focusWidget());
    if (focused != nullptr) {
        if (auto* const* button = std::get_if<CommandButton*>(&focused->control)) {
            perform([&] { (*button)->click(); });
            return;
        }
        // After a typed text that is no date the user's last action was refused: no Calculate.
        if (focused->design->kind == ControlKind::EditableDropDownList &&
            !commitEditField(*focused)) {
            return;
        }
    }
    perform([&] { model_.cmdCalc.click(); });
}

bool OmbrelWindow::keyRole(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pressEnter();
            return true;
        case Qt::Key_Escape:
            pressEscape();
            return true;
        case Qt::Key_F1:
            showHelp();
            return true;
        case Qt::Key_F2:
            showPlan();
            return true;
        default:
            return false;
    }
}

void OmbrelWindow::pressEscape() {
    perform([&] { model_.cmdCancel.click(); });
}

void OmbrelWindow::showHelp(const QString& section) {
    if (help_ == nullptr) {
        // The path as the data file's messages show it.
        const std::string dataFile = displayText(pathText(program_.code.gameDataFile()));
        help_ = new HelpWindow(*this, QString::fromStdString(dataFile));
    }
    if (!section.isEmpty()) {
        help_->showSection(section);
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void OmbrelWindow::showPlan() {
    plan_->open();
}

PlanWindow& OmbrelWindow::planWindow() {
    return plan_->window();
}

void OmbrelWindow::moveFocusTo(std::string_view controlName) {
    if (QWidget* target = widget(controlName)) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* OmbrelWindow::widget(std::string_view name) const {
    for (const Binding& binding : bindings_) {
        if (binding.design->name == name) {
            return binding.widget;
        }
    }
    if (plan_ != nullptr && name == planButtonSpec().name) {
        return &plan_->button();
    }
    return nullptr;
}

OmbrelWindow::Binding* OmbrelWindow::bindingOf(const QObject* widget) {
    const auto found = bindingIndexOf_.find(widget);
    return found == bindingIndexOf_.end() ? nullptr : &bindings_[found->second];
}

}  // namespace ombrel
