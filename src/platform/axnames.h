#pragma once

#include <QString>

// The accessibility vocabulary that both the automation and the simulated
// applications speak, spelled once.
namespace qv::ax {

// Attributes
inline const QString title = QStringLiteral("AXTitle");
inline const QString role = QStringLiteral("AXRole");
inline const QString value = QStringLiteral("AXValue");
inline const QString size = QStringLiteral("AXSize");
inline const QString position = QStringLiteral("AXPosition");
inline const QString windows = QStringLiteral("AXWindows");
inline const QString main = QStringLiteral("AXMain");
inline const QString description = QStringLiteral("AXDescription");
inline const QString children = QStringLiteral("AXChildren");
inline const QString url = QStringLiteral("AXURL");
inline const QString identifier = QStringLiteral("AXIdentifier");
inline const QString focused = QStringLiteral("AXFocused");
inline const QString subrole = QStringLiteral("AXSubrole");
inline const QString parent = QStringLiteral("AXParent");
inline const QString mainWindow = QStringLiteral("AXMainWindow");
inline const QString focusedWindow = QStringLiteral("AXFocusedWindow");
inline const QString focusedUIElement = QStringLiteral("AXFocusedUIElement");
inline const QString document = QStringLiteral("AXDocument");
inline const QString placeholderValue = QStringLiteral("AXPlaceholderValue");
inline const QString orientation = QStringLiteral("AXOrientation");
inline const QString frontmost = QStringLiteral("AXFrontmost");
inline const QString enabled = QStringLiteral("AXEnabled");
inline const QString verticalScrollBar = QStringLiteral("AXVerticalScrollBar");

// Actions
inline const QString press = QStringLiteral("AXPress");
inline const QString confirm = QStringLiteral("AXConfirm");
inline const QString raise = QStringLiteral("AXRaise");

// Roles
inline const QString groupRole = QStringLiteral("AXGroup");
inline const QString buttonRole = QStringLiteral("AXButton");
inline const QString sheetRole = QStringLiteral("AXSheet");
inline const QString checkBoxRole = QStringLiteral("AXCheckBox");
inline const QString windowRole = QStringLiteral("AXWindow");
inline const QString textFieldRole = QStringLiteral("AXTextField");
inline const QString staticTextRole = QStringLiteral("AXStaticText");
inline const QString scrollAreaRole = QStringLiteral("AXScrollArea");
inline const QString popUpButtonRole = QStringLiteral("AXPopUpButton");
inline const QString toolbarRole = QStringLiteral("AXToolbar");
inline const QString splitGroupRole = QStringLiteral("AXSplitGroup");
inline const QString menuItemRole = QStringLiteral("AXMenuItem");
inline const QString menuBarItemRole = QStringLiteral("AXMenuBarItem");
inline const QString menuBarRole = QStringLiteral("AXMenuBar");
inline const QString menuRole = QStringLiteral("AXMenu");
inline const QString popoverRole = QStringLiteral("AXPopover");
inline const QString scrollBarRole = QStringLiteral("AXScrollBar");
inline const QString layoutItemRole = QStringLiteral("AXLayoutItem");
inline const QString applicationRole = QStringLiteral("AXApplication");

// Subroles and values
inline const QString dialogSubrole = QStringLiteral("AXDialog");
inline const QString standardWindowSubrole = QStringLiteral("AXStandardWindow");
inline const QString verticalOrientation = QStringLiteral("AXVerticalOrientation");

} // namespace qv::ax
