#include "guisupport/tallfallbackfont.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QStandardPaths>
#include <QTextLayout>
#include <QtEndian>

namespace qv::test {

namespace {

// Where a table of the font file lies, by its tag; an empty table when there is none.
struct Table {
    qsizetype offset = 0;
    qsizetype length = 0;
};

Table tableOf(const QByteArray &font, const QByteArray &tag)
{
    const auto at = [&](qsizetype offset) { return font.constData() + offset; };
    const int count = qFromBigEndian<quint16>(at(4));
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 <= font.size() && font.mid(record, 4) == tag) {
            return {qFromBigEndian<quint32>(at(record + 8)), qFromBigEndian<quint32>(at(record + 12))};
        }
    }
    return {};
}

void setMetric(QByteArray &font, const QByteArray &tag, qsizetype field, qint16 value)
{
    const Table table = tableOf(font, tag);
    if (table.length >= field + 2) {
        qToBigEndian<qint16>(value, font.data() + table.offset + field);
    }
}

QString registerTallCopy()
{
    QFile file(QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("fonts/truetype/dejavu/DejaVuSans.ttf")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray font = file.readAll();
    const Table head = tableOf(font, "head");
    if (head.length < 20) {
        return {};
    }
    const auto ascent = qint16(qFromBigEndian<quint16>(font.constData() + head.offset + 18) * 7 / 4);
    setMetric(font, "hhea", 4, ascent); // ascender
    setMetric(font, "OS/2", 68, ascent); // typographic ascender
    setMetric(font, "OS/2", 74, ascent); // Windows ascent
    // Renamed in its names' one-byte and two-byte forms, each the length it was.
    const Table names = tableOf(font, "name");
    QByteArray renamed = font.mid(names.offset, names.length);
    renamed.replace("DejaVu", "Taller");
    renamed.replace(QByteArray("\0D\0e\0j\0a\0V\0u", 12), QByteArray("\0T\0a\0l\0l\0e\0r", 12));
    font.replace(names.offset, names.length, renamed);
    return QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(font)).value(0);
}

} // namespace

TallFallbackFont::TallFallbackFont()
    : m_before(QApplication::font())
{
    static const QString family = registerTallCopy();
    m_fallbackFamily = family;
    QFont font = m_before;
    font.setFamilies({QStringLiteral("DejaVu Serif"), m_fallbackFamily});
    QApplication::setFont(font);
}

TallFallbackFont::~TallFallbackFont()
{
    QApplication::setFont(m_before);
}

bool TallFallbackFont::drawsRightToLeftLetters(const QString &text, const QFont &font) const
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int letters = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar::Direction direction = text.at(i).direction();
        if (direction != QChar::DirR && direction != QChar::DirAL) {
            continue;
        }
        ++letters;
        for (const QGlyphRun &run : layout.glyphRuns(int(i), 1)) {
            if (run.rawFont().familyName() != m_fallbackFamily) {
                return false;
            }
        }
    }
    return letters > 0;
}

} // namespace qv::test
