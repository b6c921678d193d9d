#include "editor/stemgroupeditorview.h"

#include "app/appicons.h"
#include "editor/coachmarkguide.h"
#include "editor/coachmarkoverlay.h"
#include "editor/dropdispatcher.h"
#include "editor/duplicatenoticeview.h"
#include "editor/headerrowview.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/stemgrouplistview.h"
#include "editor/trackpaneview.h"
#include "ui/iconbutton.h"
#include "ui/palette.h"
#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

StemGroupEditorView::StemGroupEditorView(AppState &app, EditorServices services, QWidget *parent)
    : QWidget(parent)
    , m_model(new StemGroupEditorModel(app, services, this))
    , m_drops(std::make_unique<DropDispatcher>(app, *m_model))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::around(Spacing::none));
    column->setSpacing(Spacing::none);
    m_toolbar = buildToolbar();
    column->addWidget(m_toolbar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    m_trackPane = new TrackPaneView(*m_model, *m_drops, split);
    m_trackPane->setMinimumWidth(200);
    split->addWidget(m_trackPane);

    auto *right = new QWidget(split);
    right->setMinimumWidth(300);
    auto *rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(Spacing::around(Spacing::none));
    rightColumn->setSpacing(Spacing::none);
    m_headerRow = new HeaderRowView(*m_model, right);
    rightColumn->addWidget(m_headerRow);
    m_duplicateNotice = new DuplicateNoticeView(*m_model, right);
    rightColumn->addWidget(m_duplicateNotice);
    m_groupList = new StemGroupListView(*m_model, *m_drops, right);
    rightColumn->addWidget(m_groupList, 1);
    split->addWidget(right);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({280, 720});
    column->addWidget(split, 1);

    connect(m_model, &StemGroupEditorModel::changed, this, &StemGroupEditorView::showToolbarState);
    connect(m_model, &StemGroupEditorModel::helpRequested, this, &StemGroupEditorView::helpRequested);
    showToolbarState();
    showCoachMarks();
}

StemGroupEditorView::~StemGroupEditorView() = default;

QToolBar *StemGroupEditorView::buildToolbar()
{
    auto *toolbar = new QToolBar(this);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_help = new IconButton(QStringLiteral("help"), ColorRole::tertiary, std::nullopt, QStringLiteral("Help"), toolbar);
    m_help->setFocusPolicy(Qt::NoFocus);
    connect(m_help, &QToolButton::clicked, m_model, &StemGroupEditorModel::requestHelp);
    toolbar->addWidget(m_help);
    auto *logo = new QLabel(toolbar);
    QPixmap picture = AppIcons::logo().scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(2.0);
    logo->setPixmap(picture);
    logo->setFixedSize(20, 20);
    logo->setContentsMargins(Spacing::around(Spacing::none));
    toolbar->addWidget(logo);

    auto *gap = new QWidget(toolbar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(gap);

    const auto action = [&](const QString &title, const QString &icon, const QString &toolTip,
                            void (StemGroupEditorModel::*slot)()) {
        auto *button = new QToolButton(toolbar);
        button->setText(title);
        SymbolIcons::setIcon(*button, icon, ColorRole::primary);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setToolTip(plainToolTip(toolTip));
        connect(button, &QToolButton::clicked, m_model, slot);
        toolbar->addWidget(button);
        return button;
    };
    m_refresh = action(QStringLiteral("Refresh"), QStringLiteral("refresh"),
                       QStringLiteral("Refresh\nRe-import tracks and refresh stem group suggestions from current Logic project"),
                       &StemGroupEditorModel::refresh);
    m_oneStemPerTrack =
        action(QStringLiteral("One Stem per Track"), QStringLiteral("split"),
               QStringLiteral("One Stem per Track \u2014 creates one stem group for each imported track"),
               &StemGroupEditorModel::makeOneStemPerTrack);
    return toolbar;
}

void StemGroupEditorView::addToolbarWidget(QWidget *widget)
{
    m_toolbar->addWidget(widget);
}

void StemGroupEditorView::showToolbarState()
{
    m_refresh->setEnabled(m_model->canRefresh());
    m_oneStemPerTrack->setEnabled(m_model->canMakeOneStemPerTrack());
}

void StemGroupEditorView::showCoachMarks()
{
    if (CoachMarkGuide *guide = m_model->coachMarks()) {
        m_coachMarks = new CoachMarkOverlay(*guide, *this);
    }
}

QWidget *StemGroupEditorView::coachMarkOverlay() const
{
    return m_model->coachMarks() ? m_coachMarks : nullptr;
}

} // namespace qv
