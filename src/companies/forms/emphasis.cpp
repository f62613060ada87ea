#include "companies/forms/emphasis.h"

#include <QWidget>

namespace korlith::companies {

void embolden(forms::Button& button) {
    QFont font = button.widget()->font();
    font.setBold(true);
    button.widget()->setFont(font);
}

} // namespace korlith::companies
