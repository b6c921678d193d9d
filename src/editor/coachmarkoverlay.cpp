#include "editor/coachmarkoverlay.h"

#include "editor/bubbleplacement.h"
#include "editor/coachmarkguide.h"
#include "ui/closebutton.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/shadow.h"
#include "ui/spacing.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr qreal kCornerRadius = 12;
constexpr int kShadowRadius = 12;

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
        painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

CoachMarkOverlay::CoachMarkOverlay(CoachMarkGuide &guide, QWidget &host)
    : QWidget(&host)
    , m_guide(&guide)
{
    m_bubble = new Bubble(this);
    m_bubble->setFixedWidth(kBubbleWidth);
    m_bubble->installEventFilter(this);

    auto *column = new QVBoxLayout(m_bubble);
    column->setContentsMargins(Spacing::around(Spacing::xl));
    column->setSpacing(Spacing::m);
    auto *top = new QHBoxLayout;
    m_counter = plainLabel(QString(), TextStyle::caption, ColorRole::secondary, m_bubble);
    top->addWidget(m_counter);
    top->addStretch(1);
    m_close = new CloseButton(CloseButton::Size::compact, m_bubble);
    top->addWidget(m_close);
    column->addLayout(top);

    m_title = plainLabel(QString(), TextStyle::headline, ColorRole::primary, m_bubble);
    column->addWidget(m_title);
    m_body = plainLabel(QString(), TextStyle::callout, ColorRole::secondary, m_bubble);
    m_body->setWordWrap(true);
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
    connect(&guide, &CoachMarkGuide::finished, this, &CoachMarkOverlay::fadeOut);

    m_move = new QPropertyAnimation(m_bubble, "geometry", this);
    m_move->setDuration(250);
    m_move->setEasingCurve(QEasingCurve::InOutQuad);

    host.installEventFilter(this);
    setGeometry(host.rect());
    showStep();
    m_move->stop();
    m_bubble->setGeometry(bubblePlace());
    raise();
    show();
}

bool CoachMarkOverlay::isMoving() const
{
    return m_move->state() == QAbstractAnimation::Running;
}

void CoachMarkOverlay::showStep()
{
    m_counter->setText(m_guide->counterText());
    m_title->setText(m_guide->current().title);
    m_body->setText(m_guide->current().body);
    m_next->setText(m_guide->mainButtonText());
    // The bubble glides to the next hint's place.
    m_move->stop();
    m_move->setStartValue(m_bubble->geometry());
    m_move->setEndValue(bubblePlace());
    m_move->start();
}

QRect CoachMarkOverlay::bubblePlace() const
{
    const QSize size(kBubbleWidth, m_bubble->layout()->heightForWidth(kBubbleWidth));
    return placeBubble(m_guide->current().anchor, size, this->size()).toRect();
}

void CoachMarkOverlay::fadeOut()
{
    // Gone for clicks at once; seen going for a moment.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *opacity = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(opacity);
    auto *fade = new QPropertyAnimation(opacity, "opacity", this);
    fade->setDuration(250);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QObject::deleteLater);
    fade->start();
}

void CoachMarkOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Palette::scrim());
    // Drawn here beneath the bubble: a graphics effect on the bubble would sit
    // inside the overlay's fade, and Qt cannot paint one effect inside another.
    paintShadow(painter, m_bubble->geometry(), kCornerRadius, kShadowRadius);
}

void CoachMarkOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_guide) {
        m_guide->advance();
    }
}

bool CoachMarkOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The shadow lies outside the bubble, where Qt repaints nothing when it moves.
    if (watched == m_bubble && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        update();
    }
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        // A fading bubble stays where it was.
        if (m_guide) {
            m_move->stop();
            m_bubble->setGeometry(bubblePlace());
        }
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
