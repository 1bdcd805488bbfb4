#include "platform/controls/text_input.h"

#include "platform/stage.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QValidator>

#include <algorithm>

namespace platform {

namespace {

constexpr double disabledAlpha = 0.4;

Qt::Alignment alignmentOf(Align align)
{
    return align == Align::Left ? Qt::AlignLeft : align == Align::Center ? Qt::AlignHCenter : Qt::AlignRight;
}

/// Making a mouse event overwrites what its device remembers of the last press. On the real mouse that
/// would keep Qt from recognising a double click.
const QPointingDevice* relayDevice()
{
    static const auto* device = new QPointingDevice("relay", 0, QInputDevice::DeviceType::Mouse,
                                                    QPointingDevice::PointerType::Generic,
                                                    QInputDevice::Capability::Position, 1, 1, {}, {}, qApp);
    return device;
}

} // namespace

/// Takes out of an edit what the input does not accept, or refuses the edit whole. Only the text that the
/// edit added is looked at, so a longer or otherwise unacceptable text that the program has set can still be
/// corrected.
class TextInput::Filter final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override
    {
        const qsizetype behindCaret = text.size() - caret;
        qsizetype start = 0;
        while (start < caret && start < before.size() - behindCaret && text[start] == before[start])
            ++start;
        if (text == before)
            return Acceptable;

        QString added = text.mid(start, caret - start);
        const qsizetype others = text.size() - added.size();
        const qsizetype addedSize = added.size();
        if (!accepted.isEmpty())
            added.removeIf([this](QChar character) { return !accepted.contains(character); });
        if (maxLength > 0)
            added.truncate(std::max<qsizetype>(0, maxLength - others));
        if (added.size() < addedSize && (wholeEditsOnly || added.isEmpty()))
            return Invalid;

        text.replace(start, caret - start, added);
        caret = int(start + added.size());
        return Acceptable;
    }

    QString before;
    QString accepted;
    int maxLength = 0;
    bool wholeEditsOnly = false;
};

TextInput::TextInput(QSizeF size, const ControlLook& look, Lines lines)
    : Box(size, look.frame), m_look(look), m_proxy(std::make_unique<QGraphicsProxyWidget>(&item()))
{
    if (lines == Lines::One) {
        m_line = new QLineEdit;
        m_line->setFrame(false);
        m_filter = new Filter(m_line);
        m_line->setValidator(m_filter);
        QObject::connect(m_line, &QLineEdit::textEdited, [this] { edited(); });
    } else {
        m_area = new QPlainTextEdit;
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area->document()->setDocumentMargin(2);
        QObject::connect(m_area, &QPlainTextEdit::textChanged, [this] { edited(); });
    }
    editor().setAttribute(Qt::WA_TranslucentBackground);
    editor().setContextMenuPolicy(Qt::NoContextMenu);
    editor().setMinimumSize(1, 1);
    m_proxy->setWidget(&editor());
    // The editor loses its focus when it or an ancestor is hidden, and the stage has to know.
    QObject::connect(m_proxy.get(), &QGraphicsObject::visibleChanged, [this] {
        if (m_focused && !showing())
            stage().setFocus(nullptr);
    });
    setFormat(look.text);
    layOutEditor();
}

TextInput::~TextInput()
{
    editor().blockSignals(true);
    m_proxy->blockSignals(true);
}

QWidget& TextInput::editor() const
{
    return m_line ? static_cast<QWidget&>(*m_line) : *m_area;
}

QString TextInput::text() const
{
    return m_line ? m_line->text() : m_area->toPlainText();
}

void TextInput::setText(const QString& text)
{
    const QSignalBlocker silence(editor());
    if (m_line) {
        m_filter->before = text;
        m_line->setText(text);
        placeCaret();
    } else {
        m_area->setPlainText(text);
        m_area->moveCursor(QTextCursor::End);
    }
}

/// The view follows the caret. At rest it has to show the start of a long text: 3.3333, not 33335.
void TextInput::placeCaret()
{
    m_line->setCursorPosition(m_focused ? int(m_line->text().size()) : 0);
}

void TextInput::selectAll()
{
    m_line ? m_line->selectAll() : m_area->selectAll();
}

void TextInput::edited()
{
    // A refused key is announced as an edit too.
    if (m_filter && std::exchange(m_filter->before, text()) == text())
        return;
    dispatch(event::change);
}

void TextInput::setFormat(const TextFormat& format)
{
    m_look.text = format;
    QPalette palette = editor().palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, format.color);
    if (m_look.accent.alpha() > 0)
        palette.setColor(QPalette::Highlight, m_look.accent);
    editor().setPalette(palette);
    editor().setFont(fontOf(format));
    if (!m_line)
        return;
    m_line->setAlignment(alignmentOf(format.align) | Qt::AlignVCenter);
    // The editor centres the font's whole height. Centre the capitals, as the labels beside it do.
    const QFontMetricsF metrics(editor().font());
    const int lift = qRound(metrics.capHeight() - metrics.ascent() + metrics.descent());
    m_line->setTextMargins(0, std::max(0, lift), 0, std::max(0, -lift));
}

void TextInput::setPadding(double padding)
{
    m_look.padding = padding;
    layOutEditor();
}

void TextInput::setWidth(double width)
{
    Box::setWidth(width);
    layOutEditor();
}

void TextInput::setHeight(double height)
{
    Box::setHeight(height);
    layOutEditor();
}

void TextInput::layOutEditor()
{
    const double across = m_look.padding;
    const double down = m_area ? m_look.padding : 0;
    m_proxy->setGeometry(contentBounds().adjusted(across, down, -across, -down));
}

void TextInput::setKeyboard(Keyboard keyboard)
{
    const Qt::InputMethodHints hints = keyboard == Keyboard::Number  ? Qt::ImhFormattedNumbersOnly
                                       : keyboard == Keyboard::Email ? Qt::ImhEmailCharactersOnly
                                                                     : Qt::ImhNone;
    editor().setInputMethodHints(hints);
    m_proxy->setInputMethodHints(hints);
}

void TextInput::setReadOnly(bool readOnly)
{
    m_line ? m_line->setReadOnly(readOnly) : m_area->setReadOnly(readOnly);
}

void TextInput::setEnabled(bool enabled)
{
    m_enabled = enabled;
    setInteractive(enabled);
    setAlpha(enabled ? 1 : disabledAlpha);
    if (m_focused && !enabled)
        stage().setFocus(nullptr);
}

void TextInput::setAcceptedCharacters(const QString& characters)
{
    Q_ASSERT(m_line);
    m_filter->accepted = characters;
}

void TextInput::setMaxLength(int length)
{
    Q_ASSERT(m_line);
    m_filter->maxLength = length;
}

void TextInput::setWholeEditsOnly(bool whole)
{
    Q_ASSERT(m_line);
    m_filter->wholeEditsOnly = whole;
}

void TextInput::setMasked(bool masked)
{
    Q_ASSERT(m_line);
    m_line->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextInput::stageChanged()
{
    if (onStage())
        return;
    if (m_focused)
        stage().setFocus(nullptr);
    setText(text()); // Drops the undo history, which would grow for as long as the program runs.
}

void TextInput::paintOffStage(QPainter& painter) const
{
    paint(painter);
    editor().render(&painter, m_proxy->pos().toPoint(), {}, QWidget::DrawChildren);
}

void TextInput::focusChanged(bool focused)
{
    if (std::exchange(m_focused, focused) != focused && m_line)
        placeCaret();
    if (focused) {
        m_proxy->setFocus(Qt::MouseFocusReason);
        editor().setFocus(Qt::MouseFocusReason);
        QGuiApplication::inputMethod()->show();
    } else {
        m_proxy->clearFocus();
    }
    showFocus(focused);
}

void TextInput::showFocus(bool focused)
{
    BoxStyle frame = m_look.frame;
    if (focused)
        frame.border = m_look.accent;
    setStyle(frame);
}

void TextInput::pointerChanged(QEvent::Type type, QPointF stagePosition, Qt::KeyboardModifiers modifiers)
{
    QPointF position = fromStage(stagePosition) - m_proxy->pos();
    if (m_line) // Above or below its line the editor would select up to the end of the text.
        position.setY(m_line->height() / 2.0);
    QMouseEvent event(type, position, position, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers,
                      relayDevice());
    QApplication::sendEvent(m_line ? m_line : m_area->viewport(), &event);
}

} // namespace platform
