#pragma once

#include <QValidator>

// Turns everything typed into upper case (the language-code boxes).
class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
