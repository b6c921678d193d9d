# Qt's and the test framework's headers take most of the time a file takes to
# compile; each target compiles the ones it uses once, in a precompiled header.

set(QUAVERLAY_CORE_HEADERS
    <algorithm> <chrono> <functional> <memory> <mutex> <optional> <stop_token> <thread> <variant> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument> <QJsonObject>
    <QJsonValue> <QList> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QString> <QStringList>
    <QTimer> <QUrl> <QUuid>)

set(QUAVERLAY_WIDGET_HEADERS ${QUAVERLAY_CORE_HEADERS}
    <QApplication> <QFrame> <QHBoxLayout> <QLabel> <QLineEdit> <QMimeData> <QMouseEvent> <QPainter>
    <QPushButton> <QScrollArea> <QToolButton> <QVBoxLayout> <QWidget>)

# The string printer every test file gets comes first, before GoogleTest.
set(QUAVERLAY_TEST_HEADERS "${PROJECT_SOURCE_DIR}/tests/support/qtprinters.h" <gtest/gtest.h> <gmock/gmock.h>
    <QTemporaryDir>)

function(quaverlay_precompile target kind)
    if(kind STREQUAL "widgets")
        target_precompile_headers(${target} PRIVATE ${QUAVERLAY_WIDGET_HEADERS})
    elseif(kind STREQUAL "core")
        target_precompile_headers(${target} PRIVATE ${QUAVERLAY_CORE_HEADERS})
    elseif(kind STREQUAL "core-tests")
        target_precompile_headers(${target} PRIVATE ${QUAVERLAY_TEST_HEADERS} ${QUAVERLAY_CORE_HEADERS})
    elseif(kind STREQUAL "widget-tests")
        target_precompile_headers(${target} PRIVATE ${QUAVERLAY_TEST_HEADERS} ${QUAVERLAY_WIDGET_HEADERS}
            <QSignalSpy> <QTest>)
    else()
        message(FATAL_ERROR "unknown kind of precompiled header: ${kind}")
    endif()
endfunction()
