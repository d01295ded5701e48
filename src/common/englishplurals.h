#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QTranslator>

namespace lw {

// The program's English texts with a count are written as tr("%n new log(s)", nullptr, n), so
// that a translation can give each language its own plural forms. Until one is installed, this
// gives the English forms: "(s)" becomes "s" unless the count is one.
class EnglishPlurals : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        const QString text = QString::fromUtf8(sourceText);
        if (n < 0 || !text.contains(QLatin1String("(s)")))
            return {};
        return QString(text).replace(QLatin1String("(s)"), n == 1 ? QString() : QStringLiteral("s"));
    }
};

// Installs the English plural forms into application once; a translation installed later comes first.
inline void InstallEnglishPlurals(QCoreApplication& application)
{
    static QPointer<EnglishPlurals> plurals;
    if (plurals)
        return;
    plurals = new EnglishPlurals(&application);
    QCoreApplication::installTranslator(plurals);
}

}  // namespace lw
