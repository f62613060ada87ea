#include "companies/forms/emphasis.h"

#include <QLabel>
#include <QWidget>

namespace korlith::companies {

void embolden(forms::Button& button) {
    QFont font = button.widget()->font();
    font.setBold(true);
    button.widget()->setFont(font);
}

void emboldenCaption(const forms::Control& control, std::string_view caption) {
    for (QLabel* label : control.widget()->window()->findChildren<QLabel*>()) {
        if (label->text() != QString::fromStdString(std::string(caption)))
            continue;
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
}

} // namespace korlith::companies
