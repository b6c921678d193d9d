#pragma once

#include <QString>

class QWidget;

namespace qv::test {

// Saves numbered pictures of one journey's steps for people to look at:
// <build>/journeys/<journey>/<nn>-<step>.png.
class ShotRecorder {
public:
    explicit ShotRecorder(QString journey);
    // Grabs the widget as it is drawn now; returns the file written.
    QString shot(QWidget &widget, const QString &step);

private:
    QString m_folder;
    int m_next = 1;
};

} // namespace qv::test
