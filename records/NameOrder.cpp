/*
 * Compares names case-insensitively with one collator; NameBefore turns code-page names to
 * Unicode, compares them so, and breaks ties by their bytes.
 */
#include "NameOrder.h"

#include "platform/Cp1252.h"

#include <QCollator>
#include <QLocale>

namespace geo {

int CompareNames(const QString& a, const QString& b) {
    // Built once, at the first call, from the locale current then.
    static const QCollator collator = [] {
        // The C locale compares character codes: names need an alphabet.
        QLocale locale;
        if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a, b);
}

bool NameBefore(std::string_view a, std::string_view b) {
    const int c = CompareNames(platform::fromCp1252(a), platform::fromCp1252(b));
    // Names that collate equal, such as "ANN" and "Ann", fall back to bytes: "ANN" comes first.
    return c != 0 ? c < 0 : a < b;
}

}  // namespace geo
