/*
 * Reads and writes the program's settings file as lines of bracket keys. Reading starts from the
 * ProgramSettings defaults and applies each line in turn: first as an exact switch line, otherwise
 * by its bracket key. Writing collects the lines in a BracketWriter and saves them in one call.
 */
#include "core/program_settings.h"

#include "core/bracket_keys.h"
#include "core/settings_path.h"

namespace tallyrix {

// Each line is compared whole; a line that matches nothing, such as "[OPTION2]=maybe", changes
// nothing.
ProgramSettings readProgramSettings(const QString& fileName) {
    ProgramSettings s;
    for (const QString& line : readSettingsLines(fileName)) {
        if (line == QLatin1String("[OPTION2]=TRUE")) {
            s.negativeInRed = true;
        } else if (line == QLatin1String("[OPTION2]=FALSE")) {
            s.negativeInRed = false;
        } else if (line == QLatin1String("[OPTION3]=1")) {
            s.fontType = 1;
        } else if (line == QLatin1String("[OPTION3]=2")) {
            s.fontType = 2;
        } else if (line == QLatin1String("[OPTION1]=1")) {
            s.option1 = 1;
        } else if (line == QLatin1String("[OPTION1]=2")) {
            s.option1 = 2;
        } else if (line == QLatin1String("[CSV_ENCODING]=UTF8")) {
            s.csvUtf8 = true;
        } else if (line == QLatin1String("[CSV_ENCODING]=CP932")) {
            s.csvUtf8 = false;
        } else if (line == QLatin1String("[GRID_ENTRY]=TRUE")) {
            s.gridEntry = true;
        } else if (line == QLatin1String("[GRID_ENTRY]=FALSE")) {
            s.gridEntry = false;
        } else if (line == QLatin1String("[Start_Opt_1]=1")) {
            s.startOption = ProgramSettings::OpenLastFile;
        } else if (line == QLatin1String("[Start_Opt_1]=2")) {
            s.startOption = ProgramSettings::OpenStartDataFile;
        } else {
            // A size is taken only from a whole line "[FONT_SIZE]=9" through "=12";
            // "[FONT_SIZE]=14" or "[FONT_SIZE]= 10" keep the earlier value.
            for (int size = 9; size <= 12; ++size) {
                if (line == QStringLiteral("[FONT_SIZE]=") + QString::number(size)) {
                    s.fontSize = size;
                }
            }
            // Every line no switch matched reaches this test, the font-size lines included, though
            // none of these keys matches them.
            const QString key = bracketKeyOf(line);
            if (key == QLatin1String("[FILE_DIR]")) {
                // The escapes are undone on reading, and pathToSettingsText restores them on
                // writing, so an unchanged path writes back as it was read.
                s.startDataFile = pathFromSettingsText(bracketValueOf(line));
            } else if (key == QLatin1String("[COMPANY_NAME]")) {
                s.companyName = bracketValueOf(line);
            } else if (key == QLatin1String("[PRINT_STYLE1]")) {
                // Print styles are trimmed on reading, while the company name keeps its spaces so
                // that it writes back exactly.
                s.printStyle1 = bracketValueOf(line).trimmed();
            } else if (key == QLatin1String("[PRINT_STYLE2]")) {
                s.printStyle2 = bracketValueOf(line).trimmed();
            }
        }
    }
    return s;
}

void writeProgramSettings(const QString& fileName, const ProgramSettings& s) {
    BracketWriter writer;
    writer.add(QStringLiteral("[FILE_DIR]"), pathToSettingsText(s.startDataFile))
        .add(QStringLiteral("[COMPANY_NAME]"), s.companyName)
        .add(QStringLiteral("[OPTION2]"),
             s.negativeInRed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
        .add(QStringLiteral("[OPTION3]"), QString::number(s.fontType == 2 ? 2 : 1))
        .add(QStringLiteral("[FONT_SIZE]"), QString::number(s.fontSize))
        .add(QStringLiteral("[Start_Opt_1]"),
             QString::number(s.startOption == ProgramSettings::OpenStartDataFile ? 2 : 1));
    // These lines are written only for the non-default value; reading a file without them leaves
    // the default false. option1 and the print styles are never written.
    if (s.csvUtf8) {
        writer.add(QStringLiteral("[CSV_ENCODING]"), QStringLiteral("UTF8"));
    }
    if (s.gridEntry) {
        writer.add(QStringLiteral("[GRID_ENTRY]"), QStringLiteral("TRUE"));
    }
    writer.save(fileName);
}

}  // namespace tallyrix
