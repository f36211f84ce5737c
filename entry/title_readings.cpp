/*
 * Gives each account title a katakana reading, taken first from a reading file and then from a
 * built-in table. titleReadingFile picks the file from the usage type. loadTitleReadings parses
 * the file's tab-separated lines into a hash keyed by title, then answers each requested title
 * from that hash, or from shippedReading when the file has no reading for it. saveTitleReadings
 * writes the pairs back, matching titles to readings by index. The Folders overload only resolves
 * the path and delegates.
 */
#include "entry/title_readings.h"

#include <QFile>
#include <QHash>

#include "core/line_store.h"
#include "yearfile/book.h"

namespace tallyrix {

QString titleReadingFile(int usageType) {
    // Every usage type other than kBusinessUsage gets the second file, not just the pocket-money
    // one.
    return usageType == kBusinessUsage ? QStringLiteral("cldata/yomi1.dat")
                                       : QStringLiteral("cldata/yomi2.dat");
}

QString shippedReading(const QString& title) {
    // The function-local static is built once, on the first call. Later calls only look a title
    // up. The key must match the title exactly, with no trimming or normalising.
    static const QHash<QString, QString> readings{
        // The business master.
        {QStringLiteral("売上"), QStringLiteral("ウリアゲ")},
        {QStringLiteral("雑収入"), QStringLiteral("ザッシュウニュウ")},
        {QStringLiteral("受取利息"), QStringLiteral("ウケトリリソク")},
        {QStringLiteral("仕入"), QStringLiteral("シイレ")},
        {QStringLiteral("給料手当"), QStringLiteral("キュウリョウテアテ")},
        {QStringLiteral("法定福利費"), QStringLiteral("ホウテイフクリヒ")},
        {QStringLiteral("福利厚生費"), QStringLiteral("フクリコウセイヒ")},
        {QStringLiteral("旅費交通費"), QStringLiteral("リョヒコウツウヒ")},
        {QStringLiteral("通信費"), QStringLiteral("ツウシンヒ")},
        {QStringLiteral("荷造運賃"), QStringLiteral("ニヅクリウンチン")},
        {QStringLiteral("広告宣伝費"), QStringLiteral("コウコクセンデンヒ")},
        {QStringLiteral("接待交際費"), QStringLiteral("セッタイコウサイヒ")},
        {QStringLiteral("会議費"), QStringLiteral("カイギヒ")},
        {QStringLiteral("消耗品費"), QStringLiteral("ショウモウヒンヒ")},
        {QStringLiteral("事務用品費"), QStringLiteral("ジムヨウヒンヒ")},
        {QStringLiteral("水道光熱費"), QStringLiteral("スイドウコウネツヒ")},
        {QStringLiteral("地代家賃"), QStringLiteral("チダイヤチン")},
        {QStringLiteral("賃借料"), QStringLiteral("チンシャクリョウ")},
        {QStringLiteral("修繕費"), QStringLiteral("シュウゼンヒ")},
        {QStringLiteral("保険料"), QStringLiteral("ホケンリョウ")},
        {QStringLiteral("租税公課"), QStringLiteral("ソゼイコウカ")},
        {QStringLiteral("支払手数料"), QStringLiteral("シハライテスウリョウ")},
        {QStringLiteral("車両費"), QStringLiteral("シャリョウヒ")},
        {QStringLiteral("新聞図書費"), QStringLiteral("シンブントショヒ")},
        {QStringLiteral("諸会費"), QStringLiteral("ショカイヒ")},
        {QStringLiteral("外注工賃"), QStringLiteral("ガイチュウコウチン")},
        {QStringLiteral("研修費"), QStringLiteral("ケンシュウヒ")},
        {QStringLiteral("支払利息"), QStringLiteral("シハライリソク")},
        {QStringLiteral("雑費"), QStringLiteral("ザッピ")},
        {QStringLiteral("借入金"), QStringLiteral("カリイレキン")},
        {QStringLiteral("返済"), QStringLiteral("ヘンサイ")},
        {QStringLiteral("事業主借"), QStringLiteral("ジギョウヌシカリ")},
        {QStringLiteral("事業主貸"), QStringLiteral("ジギョウヌシカシ")},
        {QStringLiteral("売掛金"), QStringLiteral("ウリカケキン")},
        {QStringLiteral("買掛金"), QStringLiteral("カイカケキン")},
        {QStringLiteral("未払金"), QStringLiteral("ミハライキン")},
        {QStringLiteral("仮払金"), QStringLiteral("カリバライキン")},
        {QStringLiteral("預り金"), QStringLiteral("アズカリキン")},
        {QStringLiteral("立替金"), QStringLiteral("タテカエキン")},
        {QStringLiteral("前払金"), QStringLiteral("マエバライキン")},
        // Titles users commonly add, and those the program books itself.
        {QStringLiteral("雑損失"), QStringLiteral("ザッソンシツ")},
        {QStringLiteral("減価償却費"), QStringLiteral("ゲンカショウキャクヒ")},
        {QStringLiteral("利子割引料"), QStringLiteral("リシワリビキリョウ")},
        {QStringLiteral("貸倒金"), QStringLiteral("カシダオレキン")},
        {QStringLiteral("家事消費"), QStringLiteral("カジショウヒ")},
        {QStringLiteral("小口現金"), QStringLiteral("コグチゲンキン")},
        {QStringLiteral("預金"), QStringLiteral("ヨキン")},
        // The pocket-money master.
        {QStringLiteral("お小遣い"), QStringLiteral("オコヅカイ")},
        {QStringLiteral("給与"), QStringLiteral("キュウヨ")},
        {QStringLiteral("賞与"), QStringLiteral("ショウヨ")},
        {QStringLiteral("臨時収入"), QStringLiteral("リンジシュウニュウ")},
        {QStringLiteral("お年玉"), QStringLiteral("オトシダマ")},
        {QStringLiteral("食費"), QStringLiteral("ショクヒ")},
        {QStringLiteral("外食費"), QStringLiteral("ガイショクヒ")},
        {QStringLiteral("日用品"), QStringLiteral("ニチヨウヒン")},
        {QStringLiteral("交通費"), QStringLiteral("コウツウヒ")},
        {QStringLiteral("趣味・娯楽"), QStringLiteral("シュミゴラク")},
        {QStringLiteral("交際費"), QStringLiteral("コウサイヒ")},
        {QStringLiteral("衣服"), QStringLiteral("イフク")},
        {QStringLiteral("美容"), QStringLiteral("ビヨウ")},
        {QStringLiteral("医療費"), QStringLiteral("イリョウヒ")},
        {QStringLiteral("書籍"), QStringLiteral("ショセキ")},
        {QStringLiteral("教育"), QStringLiteral("キョウイク")},
        {QStringLiteral("住居費"), QStringLiteral("ジュウキョヒ")},
        {QStringLiteral("保険"), QStringLiteral("ホケン")},
        {QStringLiteral("車関係"), QStringLiteral("クルマカンケイ")},
        {QStringLiteral("税金"), QStringLiteral("ゼイキン")},
        {QStringLiteral("冠婚葬祭"), QStringLiteral("カンコンソウサイ")},
        {QStringLiteral("家具・家電"), QStringLiteral("カグカデン")},
        {QStringLiteral("旅行"), QStringLiteral("リョコウ")},
        {QStringLiteral("貯金"), QStringLiteral("チョキン")},
    };
    // A title absent from the table gets a default-constructed, empty QString.
    return readings.value(title);
}

QStringList loadTitleReadings(const QString& path, const QStringList& titles) {
    QHash<QString, QString> kept;
    // With no file, kept stays empty, so every title falls through to its shipped reading.
    if (QFile::exists(path)) {
        LineStore lines;
        lines.loadFromFile(path);
        for (int i = 0; i < lines.count(); ++i) {
            const QString line = lines[i];
            // The split is at the first tab, so everything after it, including any further tabs,
            // becomes the reading.
            const qsizetype tab = line.indexOf(u'\t');
            // This rejects lines with no tab (-1), lines with an empty title (tab at 0) and lines
            // with an empty reading. For example, "A\tB" gives tab 1 and size 3, and is kept;
            // "A\t" gives tab 1 and size 2, and is dropped.
            if (tab > 0 && tab + 1 < line.size()) {
                // Insert overwrites, so of two lines for one title the later wins, and the order
                // of lines in the file has no effect on lookup.
                kept.insert(line.left(tab), line.mid(tab + 1));
            }
        }
    }
    QStringList readings;
    for (const QString& title : titles) {
        const QString reading = kept.value(title);
        // A reading kept from the file is never empty, so an empty value here means the title is
        // absent. The result has the same length and order as titles, and a duplicated title gets
        // the same reading each time.
        readings.append(reading.isEmpty() ? shippedReading(title) : reading);
    }
    return readings;
}

QStringList loadTitleReadings(const Folders& folders, int usageType, const QStringList& titles) {
    return loadTitleReadings(folders.dataFile(titleReadingFile(usageType)), titles);
}

void saveTitleReadings(const QString& path, const QStringList& titles,
                       const QStringList& readings) {
    QStringList lines;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        if (!titles[i].trimmed().isEmpty()) {
            // readings.value(i) yields an empty string when readings is shorter than titles. The
            // title is then written as "title\t", which the loader drops, so the title falls back
            // to its shipped reading.
            lines.append(titles[i] + u'\t' + readings.value(i));
        }
    }
    LineStore store;
    // The whole file is replaced, so a title that is not passed in loses its stored line.
    store.assign(lines);
    store.saveToFile(path);
}

}  // namespace tallyrix
