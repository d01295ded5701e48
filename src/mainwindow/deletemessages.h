#pragma once

#include "safekeeping/logtrash.h"

#include <QCoreApplication>
#include <QString>

#include <filesystem>
#include <vector>

namespace lw {

// What the delete confirmation tells below its question.
class DeleteMessages {
    Q_DECLARE_TR_FUNCTIONS(DeleteMessages)
public:
    // How many logs go, the first few of their names, and whether to the trash or for good.
    static QString whatGoes(const std::vector<std::filesystem::path>& names, DeleteMode mode);

    // The most names the confirmation lists; the others are counted.
    static constexpr int NamesListed = 5;
};

}  // namespace lw
