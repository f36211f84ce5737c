#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tallyrix {

// The most a file may hold to be read at all: its size in bytes, the bytes of
// its longest line and its number of lines (each -1 for no bound). A file
// beyond them is refused with a FileError before any of it is decoded.
struct FileLimits {
    qint64 maxBytes = -1;
    qsizetype maxLineBytes = -1;
    qint64 maxLines = -1;
};

// What the lists, settings and other text files of the data folder may hold,
// as much as a year file may: far beyond any list a user keeps, and short of
// what would take the memory of the machine to read. Every line read costs a
// record beside its bytes, so the number of lines is bounded as well as the
// size: a file of a million lines has lines of about seventy bytes at the size
// bound, and millions of shorter ones would take many times the file.
inline constexpr FileLimits kTextFileLimits{64LL * 1024 * 1024, 64 * 1024, 1'000'000};

// The bytes of a text file, read whole, for a reader that keeps them: raises a
// FileError when the file cannot be read or is beyond the limits (as
// LineStore::loadFromFile does), before anything is decoded.
QByteArray readTextFileBytes(const QString& fileName, const FileLimits& limits);
// Raises the FileError of LineStore::loadFromBytes for bytes beyond the limits.
void checkTextBytes(QByteArrayView bytes, const FileLimits& limits, const QString& fileName);

// The program's own light list of text lines. Every text file passes through it,
// the open year is held in three of them, and its comma-text rule splits every
// line of a year file into fields. The comma-text rules are part of the file
// formats and must not be "improved".
class LineStore {
public:
    static constexpr int kMaxCount = 134217727;
    using Compare = std::function<int(const QString&, const QString&)>;

    LineStore() = default;

    int add(const QString& item);
    void insert(int index, const QString& item);
    void remove(int index);
    void exchange(int index1, int index2);
    QString at(int index) const;
    void replace(int index, const QString& item);
    void clear();

    int count() const { return static_cast<int>(m_items.size()); }
    int capacity() const { return m_capacity; }
    void setCapacity(int newCapacity);
    void setCount(int newCount);

    // Reads code page 932 text; LF and CR LF end a line, a lone CR is dropped.
    // A file beyond the limits raises a FileError and leaves the store as it was.
    void loadFromFile(const QString& fileName, const FileLimits& limits = kTextFileLimits);
    // The same for bytes already in memory; `fileName` names them in messages.
    void loadFromBytes(QByteArrayView bytes, const FileLimits& limits = {},
                       const QString& fileName = {});
    // The bytes saveToFile writes.
    QByteArray toBytes() const;
    // Writes code page 932 with CR LF after every line, replacing the file as a
    // whole so that a failed write never leaves a half-written file behind.
    void saveToFile(const QString& fileName) const;

    QString text() const;
    void setText(const QString& text);
    QString commaText() const;
    void setCommaText(const QString& text);

    int indexOf(const QString& item) const;
    // Case-insensitive substring search from line `line`, column `column` (1-based).
    bool find(const QString& findText, int& line, int& column) const;
    void sort(const Compare& compare);

    void assign(const QStringList& source);
    void addStrings(const QStringList& source);
    void copyTo(QStringList& dest) const;
    QStringList toStringList() const;

    // Unchecked read access for loops that already know the index is valid.
    const QString& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    [[noreturn]] static void raiseIndexError();
    void checkIndex(int index) const;
    void grow();
    void quickSort(int low, int high, const Compare& compare);

    std::vector<QString> m_items;
    int m_capacity = 0;
};

// The lines of a file the user may edit or leave out: read as loadFromFile
// reads them (within kTextFileLimits), none when there is no such file.
QStringList readLinesIfPresent(const QString& fileName);
// Writes the lines as saveToFile writes a store.
void saveLines(const QString& fileName, const QStringList& lines);

}  // namespace tallyrix
