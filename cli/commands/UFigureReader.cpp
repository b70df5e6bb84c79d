#include "UFigureReader.h"

#include <nlohmann/json.hpp>

namespace {

class TSax : public nlohmann::json_sax<nlohmann::json>
{
public:
    std::map<std::string, std::string> Values;
    std::string Error;

    bool null() override { return Fail("null"); }
    bool boolean(bool) override { return Fail("true/false"); }
    bool number_integer(number_integer_t v) override { return Take(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Take(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return Take(s); }
    bool string(string_t& s) override { return Take(s); }
    bool binary(binary_t&) override { return Fail("binary"); }
    bool start_object(std::size_t) override
    {
        if (depth++ == 0)
            return true;
        return Fail("对象");
    }
    bool end_object() override
    {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override { return Fail("数组"); }
    bool end_array() override { return true; }
    bool key(string_t& k) override
    {
        currentKey = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception&) override
    {
        Error = "JSON输入在第" + std::to_string(position) + "个字节处无法读取。";
        return false;
    }

private:
    bool Take(const std::string& text)
    {
        if (depth != 1)
            return Fail("单独的值");
        // The last of two would win unseen.
        if (!Values.emplace(currentKey, text).second) {
            Error = "JSON输入中“" + currentKey + "”出现了两次。";
            return false;
        }
        return true;
    }
    bool Fail(const char* what)
    {
        Error = std::string("JSON输入应为一个对象，各字段为数字或字符串，不能是") + what + "。";
        return false;
    }

    std::string currentKey;
    int depth = 0;
};

} // namespace

bool TFigureReader::Read(std::string_view text, std::map<std::string, std::string>& values,
                         std::string& error)
{
    TSax sax;
    if (!nlohmann::json::sax_parse(text, &sax)) {
        error = sax.Error;
        return false;
    }
    values = std::move(sax.Values);
    return true;
}
