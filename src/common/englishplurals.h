#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

namespace lw {

// The program's own texts are English; a text that counts says so by a "%n" and marks the
// plural ending of its noun with "(s)" ("%n log(s)"). Without a translation Qt fills in the
// number only; this translator gives such a text its English form for the number, so that one
// log is "1 log". A text without "%n" is left to Qt as it is.
class EnglishPlurals : public QTranslator {
public:
    using QTranslator::QTranslator;

    static QString formFor(const QString& sourceText, int n)
    {
        QString form = sourceText;
        form.replace(QLatin1String("(s)"), n == 1 ? QString() : QStringLiteral("s"));
        return form;
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(context);
        Q_UNUSED(disambiguation);
        if (n < 0 || sourceText == nullptr)
            return {};
        const QString source = QString::fromUtf8(sourceText);
        if (!source.contains(QLatin1String("%n")))
            return {};
        return formFor(source, n);
    }

    bool isEmpty() const override { return false; }
};

// Installs the English plural forms for the application's lifetime.
inline void InstallEnglishPlurals(QCoreApplication& app)
{
    QCoreApplication::installTranslator(new EnglishPlurals(&app));
}

}  // namespace lw
