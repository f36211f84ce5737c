#include "core/system_error.h"

#include <cerrno>
#include <cstring>

namespace tallyrix {
namespace {

struct KnownError {
    int number;
    const char16_t* words;
};

// The errors a user can do something about, in the words of the user.
constexpr KnownError kKnownErrors[] = {
    {ENOSPC, u"ディスクの空き容量が足りません。"},
    {EDQUOT, u"ディスクの使用量の上限（クォータ）を超えています。"},
    {EFBIG, u"ファイルが大きすぎるか、ディスクの空き容量が足りません。"},
    {EROFS, u"書き込みできない場所（読み取り専用）です。"},
    {EACCES, u"アクセスが許可されていません。"},
    {EPERM, u"この操作は許可されていません。"},
    {ENOENT, u"ファイルまたはフォルダーが見つかりません。"},
    {EIO, u"ディスクの読み書きでエラーが起きました。"},
    {EISDIR, u"ファイルではなくフォルダーです。"},
};

// Qt's own words for what the system names otherwise.
struct QtText {
    const char* text;
    const char16_t* words;
};
constexpr QtText kQtTexts[] = {
    {"file to open is a directory", u"ファイルではなくフォルダーです。"},
};

// The system's text of an error number, as Qt's errorString() gives it.
QString systemText(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

QString withOriginal(const QString& words, const QString& original) {
    return original.isEmpty() ? words : words + u'（' + original + u'）';
}

}  // namespace

QString systemErrorText(const QString& original) {
    for (const QtText& known : kQtTexts) {
        if (original.contains(QLatin1String(known.text), Qt::CaseInsensitive)) {
            return withOriginal(QString::fromUtf16(known.words), original);
        }
    }
    for (const KnownError& known : kKnownErrors) {
        if (original.contains(systemText(known.number), Qt::CaseInsensitive)) {
            return withOriginal(QString::fromUtf16(known.words), original);
        }
    }
    if (original.isEmpty()) {
        return QStringLiteral("原因のわからないエラーが起きました。");
    }
    return withOriginal(QStringLiteral("システムのエラーです。"), original);
}

QString systemErrorText(int number) {
    return systemErrorText(systemText(number));
}

}  // namespace tallyrix
