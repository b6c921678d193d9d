#include "editor/coachmarkoverlay.h"

#include "editor/bubbleplacement.h"
#include "editor/coachmarkguide.h"
#include "editor/editorcolors.h"
#include "editor/editoricons.h"
#include "editor/plaintext.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The bubble: a rounded panel that keeps its own clicks from the dim layer.
class Bubble : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Window));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

CoachMarkOverlay::CoachMarkOverlay(CoachMarkGuide &guide, QWidget &host)
    : QWidget(&host)
    , m_guide(guide)
{
    m_bubble = new Bubble(this);
    m_bubble->setFixedWidth(kBubbleWidth);
    auto *shadow = new QGraphicsDropShadowEffect(m_bubble);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 90));
    m_bubble->setGraphicsEffect(shadow);

    const QColor secondary = EditorColors::secondary(palette());
    auto *column = new QVBoxLayout(m_bubble);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    auto *top = new QHBoxLayout;
    m_counter = plainLabel(QString(), m_bubble);
    QFont caption = m_counter->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.9);
    m_counter->setFont(caption);
    QPalette secondaryText = m_counter->palette();
    secondaryText.setColor(QPalette::WindowText, secondary);
    m_counter->setPalette(secondaryText);
    top->addWidget(m_counter);
    top->addStretch(1);
    m_close = new QPushButton(m_bubble);
    m_close->setFlat(true);
    m_close->setIcon(EditorIcons::icon(QStringLiteral("xmark"), secondary));
    m_close->setIconSize(QSize(9, 9));
    m_close->setFixedSize(18, 18);
    m_close->setStyleSheet(QStringLiteral("QPushButton { border: none; }"));
    top->addWidget(m_close);
    column->addLayout(top);

    m_title = plainLabel(QString(), m_bubble);
    QFont headline = m_title->font();
    headline.setBold(true);
    m_title->setFont(headline);
    column->addWidget(m_title);
    m_body = plainLabel(QString(), m_bubble);
    m_body->setWordWrap(true);
    m_body->setPalette(secondaryText);
    column->addWidget(m_body);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_next = new QPushButton(m_bubble);
    m_next->setDefault(true);
    bottom->addWidget(m_next);
    column->addLayout(bottom);

    connect(m_next, &QPushButton::clicked, &guide, &CoachMarkGuide::advance);
    connect(m_close, &QPushButton::clicked, &guide, &CoachMarkGuide::close);
    connect(&guide, &CoachMarkGuide::stepChanged, this, &CoachMarkOverlay::showStep);
    connect(&guide, &CoachMarkGuide::finished, this, [this] {
        hide();
        deleteLater();
    });

    host.installEventFilter(this);
    setGeometry(host.rect());
    showStep();
    raise();
    show();
}

void CoachMarkOverlay::showStep()
{
    m_counter->setText(m_guide.counterText());
    m_title->setText(m_guide.current().title);
    m_body->setText(m_guide.current().body);
    m_next->setText(m_guide.mainButtonText());
    placeBubble();
}

void CoachMarkOverlay::placeBubble()
{
    const QSize size(kBubbleWidth, m_bubble->layout()->heightForWidth(kBubbleWidth));
    m_bubble->setGeometry(qv::placeBubble(m_guide.current().anchor, size, this->size()).toRect());
}

void CoachMarkOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 140));
}

void CoachMarkOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_guide.advance();
}

bool CoachMarkOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeBubble();
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
