/*
 * Sets the main window's title when it is built.
 */
#include "form1.h"

namespace lw {

Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Lapwarden"));
}

Form1::~Form1() = default;

}  // namespace lw
