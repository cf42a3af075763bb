#include "script/evaluate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/engine.h"
#include "script/expand.h"
#include "util/real_format.h"

namespace qm {

namespace {

bool isOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == ':';
}

// Nearest whole value, halves to the even neighbour; works for every double.
double roundEven(double v) {
    double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

// A decimal real with "." as separator and an optional sign; exponents are accepted so that
// the exponent form of formatReal reads back. No "inf", "nan", "," or blanks.
std::optional<double> parseOperand(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const std::size_t digits = !s.empty() && s.front() == '-' ? 1 : 0;
    if (s.size() <= digits) return std::nullopt;
    const char first = s[digits];
    if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
    // Whole numbers of up to 15 digits, the usual operand, are exact as read digit by digit.
    if (s.size() - digits <= 15) {
        double whole = 0.0;
        std::size_t i = digits;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            whole = whole * 10.0 + (s[i] - '0');
        if (i == s.size()) return digits ? -whole : whole;
    }
    double value = 0.0;
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// True when a sign at the end of `operand` would follow the "e" of an exponent ("1e" + "-5").
bool inExponent(std::string_view operand) {
    const std::size_t n = operand.size();
    if (n < 2 || (operand[n - 1] != 'e' && operand[n - 1] != 'E')) return false;
    const char before = operand[n - 2];
    return (before >= '0' && before <= '9') || before == '.';
}

struct Result {
    char prefix = 0;  // '<', '>' or 0
    double value = 0.0;
};

// Folds the operands of an expression as they are read: "*", "/" and ":" into the current term
// at once, "+" and "-" between the terms from left to right, which is the order of doing all
// multiplications first and then the additions.
class Terms {
  public:
    // Takes the next operand and the operator before it (0 for the first operand). False on a
    // division by zero.
    bool add(char op, double rhs) {
        switch (op) {
            case 0:
                term_ = rhs;
                return true;
            case '*':
                term_ *= rhs;
                return true;
            case '/':
                if (rhs == 0.0) return false;
                term_ /= rhs;
                return true;
            case ':':
                if (rhs == 0.0) return false;
                term_ = roundEven(term_ / rhs);
                return true;
            default:
                sum_ = summed() ? apply(sum_, sumOp_, term_) : term_;
                sumOp_ = op;
                term_ = rhs;
                return true;
        }
    }
    double value() const { return summed() ? apply(sum_, sumOp_, term_) : term_; }

  private:
    bool summed() const { return sumOp_ != 0; }
    static double apply(double lhs, char op, double rhs) {
        return op == '+' ? lhs + rhs : lhs - rhs;
    }

    double term_ = 0.0;
    double sum_ = 0.0;
    char sumOp_ = 0;
};

// Reads the operands from `start` on, the first one after the operator `op` (0 for none), and
// the operators between them. An operator with no operand before it is that operand's sign.
bool foldOperands(Terms& terms, std::string_view all, std::size_t start, char op) {
    auto take = [&](std::size_t end) {
        auto v = parseOperand(all.substr(start, end - start));
        return v && terms.add(op, *v);
    };
    for (std::size_t i = start + 1; i < all.size(); ++i) {
        const std::string_view current = all.substr(start, i - start);
        if (isOperator(all[i]) && !current.empty() && !inExponent(current)) {
            if (!take(i)) return false;
            op = all[i];
            start = i + 1;
        }
    }
    return take(all.size());
}

std::optional<Result> finish(const Terms& terms, Result result) {
    const double value = terms.value();
    if (!std::isfinite(value)) return std::nullopt;  // overflow past the real range
    result.value = value;
    return result;
}

// The expression's value, or nothing when an operand is no number or a division by zero
// occurs.
std::optional<Result> compute(Engine& engine, std::string_view text) {
    // The common relative form ("+1", "-5*2") on a whole current value: the current value is the
    // first operand as it is, without printing it in front of the text and reading it back.
    const double current = engine.script.CurrentReal;
    if (!text.empty() && isOperator(text.front()) && std::fabs(current) < 1e15 &&
        current == std::trunc(current) &&
        std::none_of(text.begin(), text.end(), [](char c) { return c == '[' || c == ' '; })) {
        Terms terms;
        terms.add(0, current == 0.0 ? 0.0 : current);  // -0 prints as "0"
        if (!foldOperands(terms, text, 1, text.front())) return std::nullopt;
        return finish(terms, Result{});
    }

    std::string s = Expand(engine, text, true);
    std::erase(s, ' ');
    if (s.empty()) return Result{};

    if (isOperator(s.front())) s.insert(0, formatReal(current));
    Result result;
    if (s.front() == '<' || s.front() == '>') {
        result.prefix = s.front();
        s.erase(0, 1);
    }
    if (!s.empty() && s.front() == '~') s.front() = '-';

    Terms terms;
    if (!foldOperands(terms, s, 0, 0)) return std::nullopt;
    return finish(terms, result);
}

int32_t toInt32(double value) {
    const double r = roundEven(value);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

// Runs the expression and sets ExprReal; on failure logs a warning and changes nothing.
std::optional<Result> run(Engine& engine, std::string_view text) {
    auto result = compute(engine, text);
    if (!result) {
        engine.console.engine("Warning : cannot evaluate '" + std::string(text) + "'");
        return std::nullopt;
    }
    const double v = result->value;
    engine.script.ExprReal = std::fabs(v) < 1e15 ? roundEven(v * 1000.0) / 1000.0 : v;
    return result;
}

}  // namespace

std::optional<std::string> Evaluate(Engine& engine, std::string_view text) {
    auto result = run(engine, text);
    if (!result) return std::nullopt;
    std::string out;
    if (result->prefix) out += result->prefix;
    out += std::to_string(toInt32(result->value));
    return out;
}

std::optional<int> evaluateNumber(Engine& engine, std::string_view text) {
    auto result = run(engine, text);
    if (!result) return std::nullopt;
    return toInt32(result->value);
}

}  // namespace qm
