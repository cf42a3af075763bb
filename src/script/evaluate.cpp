#include "script/evaluate.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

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
    double value = 0.0;
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// True when a sign at the end of `operand` would follow the "e" of an exponent ("1e" + "-5").
bool inExponent(const std::string& operand) {
    const std::size_t n = operand.size();
    if (n < 2 || (operand[n - 1] != 'e' && operand[n - 1] != 'E')) return false;
    const char before = operand[n - 2];
    return (before >= '0' && before <= '9') || before == '.';
}

struct Result {
    char prefix = 0;  // '<', '>' or 0
    double value = 0.0;
};

// The expression's value, or nothing when an operand is no number or a division by zero
// occurs.
std::optional<Result> compute(Engine& engine, std::string_view text) {
    std::string s;
    for (char c : Expand(engine, text, true))
        if (c != ' ') s += c;
    if (s.empty()) return Result{};

    if (isOperator(s.front())) s.insert(0, formatReal(engine.script.CurrentReal));
    Result result;
    if (s.front() == '<' || s.front() == '>') {
        result.prefix = s.front();
        s.erase(0, 1);
    }
    if (!s.empty() && s.front() == '~') s.front() = '-';

    // Operands and the operators between them. The first character always starts the first
    // operand; an operator with no operand before it is that operand's sign.
    std::vector<std::string> operands(1);
    std::vector<char> operators;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        std::string& current = operands.back();
        if (i > 0 && isOperator(c) && !current.empty() && !inExponent(current)) {
            operators.push_back(c);
            operands.emplace_back();
        } else {
            current += c;
        }
    }
    std::vector<double> values;
    values.reserve(operands.size());
    for (const std::string& operand : operands) {
        auto v = parseOperand(operand);
        if (!v) return std::nullopt;
        values.push_back(*v);
    }

    // "*", "/" and ":" first, then "+" and "-", each from left to right.
    std::vector<double> terms{values.front()};
    std::vector<char> additive;
    for (std::size_t k = 0; k < operators.size(); ++k) {
        const char op = operators[k];
        const double rhs = values[k + 1];
        double& lhs = terms.back();
        switch (op) {
            case '*':
                lhs *= rhs;
                break;
            case '/':
                if (rhs == 0.0) return std::nullopt;
                lhs /= rhs;
                break;
            case ':':
                if (rhs == 0.0) return std::nullopt;
                lhs = roundEven(lhs / rhs);
                break;
            default:
                additive.push_back(op);
                terms.push_back(rhs);
                break;
        }
    }
    double value = terms.front();
    for (std::size_t k = 0; k < additive.size(); ++k)
        value = additive[k] == '+' ? value + terms[k + 1] : value - terms[k + 1];
    if (!std::isfinite(value)) return std::nullopt;  // overflow past the real range
    result.value = value;
    return result;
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
