#pragma once

class QVBoxLayout;
class QWidget;

namespace qv {

// A title over its line of detail, close together, as a sheet's header, a
// banner or a section of a sheet shows them.
QVBoxLayout *titleOverDetail(QWidget *title, QWidget *detail);

} // namespace qv
