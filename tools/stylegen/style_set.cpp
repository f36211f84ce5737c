/*
 * Turns the print page's choices into style-file builders. headingColour and styleFace map a
 * colour or font choice to its heading band and font face. allStyles walks every report in the
 * catalogue with each of its style choices, picks a builder by the report's kind, and keeps the
 * first builder for each file name. Builders are stored as closures, so no sheet is built until
 * its build is called.
 */
#include "tools/stylegen/style_set.h"

namespace tallyrix::stylegen {

HeadingColour headingColour(int colourChoice) {
    switch (colourChoice) {
        case 1:
            return {true, rgb(204, 224, 245)};
        case 2:
            return {true, rgb(250, 214, 226)};
        case 3:
            return {false, kWhite};
        // Choice 0 and any number outside 1 to 3 get the grey band.
        default:
            return {true, rgb(217, 217, 217)};
    }
}

QString styleFace(int fontChoice) {
    return QString::fromUtf16(fontChoice == 1 ? kMincho : kGothic);
}

std::vector<NamedStyle> allStyles() {
    // The names come from the print page's own naming, so a style it asks for
    // is a style this writes.
    std::vector<NamedStyle> styles;
    for (const ReportSpec& spec : reportCatalogue()) {
        for (const StyleChoices& choices : styleChoicesOf(spec.report)) {
            const Report report = spec.report;
            // reportStyle is the fallback for a report that is neither a form on this paper, a
            // ledger nor a table. The form test comes first, so a ledger on pre-printed paper gets
            // the form style.
            std::function<StyleSheet()> build = [report] { return reportStyle(report); };
            if (spec.isForm(choices.paper)) {
                build = [report, choices] { return formLedgerStyle(report, choices.paper); };
            } else if (spec.isLedger()) {
                build = [report, choices] { return ledgerStyle(report, choices); };
            } else if (spec.isTable()) {
                build = [report, choices] { return monthlyTableStyle(report, choices); };
            }
            const QString name = styleFileName(report, choices);
            // When two combinations map to one file name, the first one wins and later ones are
            // dropped.
            const bool known = std::any_of(styles.begin(), styles.end(),
                                           [&](const NamedStyle& s) { return s.fileName == name; });
            if (!known) {
                styles.push_back({name, build});
            }
        }
    }
    return styles;
}

}  // namespace tallyrix::stylegen
