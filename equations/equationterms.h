#pragma once

#include <QtGlobal>

enum class TermOrder
{
    TermFirst,    // a·x ± b
    ConstantFirst // b ± a·x
};

// The drawn and derived values of one equation. K is made so that m(a·x ± b) = K holds for the
// solution; the worksheet adds m·c·x to both sides and prints m(A·x ± b) = C·x + K with A = a + c
// and C = m·c (m and the parentheses only with the distributive skill, C·x only with variables on
// both sides). Constant first, the sign between b and A·x is A's own: leftMinus is folded into a.
// 64-bit values: with M up to 999 the right-hand constant reaches about 5·10^8, and a larger M
// from an unusual caller must not overflow silently.
struct EquationTerms
{
    bool usesCoefficient = false;
    bool usesConstant = false;
    bool usesDistributive = false;
    TermOrder leftOrder = TermOrder::TermFirst;
    TermOrder rightOrder = TermOrder::TermFirst;
    bool leftMinus = false;
    bool rightMinus = false;
    qint64 solution = 0;         // x
    qint64 leftCoefficient = 1;  // a
    qint64 leftConstant = 0;     // b
    qint64 rightCoefficient = 0; // c
    qint64 multiplier = 1;       // m
    qint64 rightConstant = 0;    // K
};
