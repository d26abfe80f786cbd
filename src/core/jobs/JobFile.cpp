#include "core/jobs/JobFile.h"

#include "core/files/AtomicFile.h"
#include "core/files/FileFailure.h"
#include "core/text/IntegerText.h"
#include "core/text/LineFile.h"
#include "core/text/TextEncoding.h"

#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <limits>

namespace {

const QChar kCr(13);
const QChar kLf(10);
const QChar kStoredCr(9);
const QChar kStoredLf(8);
const QChar kNul(0);
const QChar kStoredNul(1);
constexpr int kMaxWidthDigits = 255;

bool isLineBreak(QChar c)
{
    return c == kCr || c == kLf;
}

int countFrom(QStringView text)
{
    return int(std::min<qint64>(leadingNumber(text), std::numeric_limits<int>::max()));
}

struct SizeLine
{
    int columns = 0;
    int rows = 0;
};

SizeLine readSizeLine(QStringView line)
{
    const qsizetype comma = line.indexOf(u',');
    const QStringView columns = comma < 0 ? line : line.first(comma);
    const QStringView rows = comma < 0 ? QStringView() : line.sliced(comma + 1);
    return {countFrom(columns), countFrom(rows)};
}

qsizetype lineCount(const QString& text)
{
    TextLines lines(text);
    QStringView line;
    qsizetype count = 0;
    while (lines.readLine(line))
        ++count;
    return count;
}

qint64 cellCount(qint64 columns, qint64 rows)
{
    // The table keeps at least one column and one row.
    return std::max<qint64>(columns, 1) * std::max<qint64>(rows, 1);
}

// Every column has its width line, so a written file never asks for more
// columns than it has lines. Rows need no line (an empty row has none), so
// they are bounded only by the cells a job file holds at most.
bool sizeFits(const SizeLine& size, qsizetype lineCount)
{
    return size.columns <= qint64(lineCount) + 1 && cellCount(size.columns, size.rows) <= kMaxJobFileCells;
}

void readWidthLine(QStringView line, JobTable& table)
{
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0)
        return;
    const qint64 column = comma > 3 ? leadingNumber(line.sliced(3, comma - 3)) : 0;
    const int width = countFrom(line.sliced(comma + 1).left(kMaxWidthDigits));
    if (column < table.columnCount())
        table.setWidth(int(column), width);
}

void readCellLine(QStringView line, JobTable& table)
{
    const qsizetype firstComma = line.indexOf(u',');
    const qsizetype secondComma = firstComma < 0 ? -1 : line.indexOf(u',', firstComma + 1);
    if (secondComma < 0)
        return;
    const qint64 column = leadingNumber(line.first(firstComma));
    const qint64 row = leadingNumber(line.sliced(firstComma + 1, secondComma - firstComma - 1));
    if (column < table.columnCount() && row < table.rowCount())
        table.setCell(int(column), int(row), decodeCellText(line.sliced(secondComma + 1).toString()));
}

// The text of a job file's bytes. The grid writes UTF-16 LE, which on a
// little-endian machine is read where it lies instead of being copied: the
// text lives only as long as `bytes`.
QString jobFileTextOf(const QByteArray& bytes)
{
    const bool utf16InPlace = QSysInfo::ByteOrder == QSysInfo::LittleEndian && bytes.startsWith("\xFF\xFE")
                              && bytes.size() % 2 == 0;
    if (!utf16InPlace)
        return decodeByBom(bytes).text;
    return QString::fromRawData(reinterpret_cast<const QChar*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
}

// Reads a text whose size line fits its lines (see jobFileDamage).
void readSoundJobFileText(const QString& text, JobTable& table)
{
    TextLines lines(text);
    QStringView line;
    if (!lines.readLine(line))
        return;
    if (!line.isEmpty()) {
        const SizeLine size = readSizeLine(line);
        table.resize(size.columns, size.rows);
    }
    while (lines.readLine(line)) {
        if (line.startsWith(u"cw"))
            readWidthLine(line, table);
        else
            readCellLine(line, table);
    }
}

JobFileRead readJobFileBytes(const QByteArray& bytes, JobTable& table, JobFileProblem* problem)
{
    const QString text = jobFileTextOf(bytes);
    if (const QString sizeLine = jobFileDamage(text); !sizeLine.isEmpty()) {
        problem->damagedSizeLine = sizeLine;
        problem->lineCount = lineCount(text);
        return JobFileRead::Failed;
    }
    readSoundJobFileText(text, table);
    return JobFileRead::Read;
}

} // namespace

QString encodeCellText(const QString& text)
{
    // A lone LF would end the cell's line as surely as a CR, and the rest of
    // the text would then be read as a line of its own.
    if (!text.contains(kCr) && !text.contains(kLf))
        return text;
    QString stored = text;
    stored.replace(kCr, kStoredCr).replace(kLf, kStoredLf).replace(kNul, kStoredNul);
    return stored;
}

QString decodeCellText(const QString& text)
{
    if (!text.contains(kStoredLf))
        return text;
    QString decoded = text;
    decoded.replace(kStoredCr, kCr).replace(kStoredLf, kLf).replace(kStoredNul, kNul);
    const auto lineBreak = std::find_if(decoded.cbegin(), decoded.cend(), isLineBreak);
    decoded.truncate(lineBreak - decoded.cbegin());
    return decoded;
}

QString jobFileText(const JobTable& table)
{
    const QString lineEnd = QStringLiteral("\r\n");
    const QChar comma(u',');
    QString text;
    text += QString::number(table.columnCount()) + comma + QString::number(table.rowCount()) + lineEnd;
    for (int column = 0; column < table.columnCount(); ++column)
        text += QStringLiteral("cw ") + QString::number(column) + comma + QString::number(table.width(column))
                + lineEnd;
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            const QString& cell = table.row(row).at(column);
            if (!cell.isEmpty())
                text += QString::number(column) + comma + QString::number(row) + comma + encodeCellText(cell)
                        + lineEnd;
        }
    }
    return text;
}

QString jobFileDamage(const QString& text)
{
    TextLines lines(text);
    QStringView sizeLine;
    if (!lines.readLine(sizeLine) || sizeLine.isEmpty() || sizeFits(readSizeLine(sizeLine), lineCount(text)))
        return QString();
    return sizeLine.left(40).toString();
}

void readJobFileText(const QString& text, JobTable& table)
{
    if (jobFileDamage(text).isEmpty())
        readSoundJobFileText(text, table);
}

JobFileRead readJobFile(const QString& path, JobTable& table, JobFileProblem* problem)
{
    QFile file(path);
    if (!file.exists())
        return JobFileRead::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        problem->failure = readFailure(path, file.errorString());
        return JobFileRead::Failed;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problem->failure = readFailure(path, file.errorString());
        return JobFileRead::Failed;
    }
    return readJobFileBytes(bytes, table, problem);
}

bool writeJobFile(const QString& path, const JobTable& table, FileFailure* failure)
{
    // A larger table would be refused as damaged when it is read back.
    if (cellCount(table.columnCount(), table.rowCount()) > kMaxJobFileCells) {
        *failure = failureWithText(QStringLiteral("The job list has more than %1 cells, more than a job file holds.")
                                       .arg(kMaxJobFileCells));
        return false;
    }
    return writeFileAtomically(path, encodeWithBom(jobFileText(table), BomEncoding::Utf16LE), failure);
}
