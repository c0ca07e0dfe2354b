// ScopedEnv: sets an environment variable for its lifetime (a null value unsets it) and puts the
// old value back, or unsets it again, when it goes out of scope.
#ifndef DIZIDOR_TESTKIT_SCOPEDENV_H
#define DIZIDOR_TESTKIT_SCOPEDENV_H

#include <cstdlib>
#include <string>

class ScopedEnv
{
public:
    ScopedEnv(const char* pszName, const char* pszValue) : m_sName(pszName)
    {
        const char* pszOld = std::getenv(pszName);
        m_bHadValue = pszOld != nullptr;
        if (pszOld)
            m_sOld = pszOld;
        if (pszValue)
            setenv(pszName, pszValue, 1);
        else
            unsetenv(pszName);
    }
    ~ScopedEnv()
    {
        if (m_bHadValue)
            setenv(m_sName.c_str(), m_sOld.c_str(), 1);
        else
            unsetenv(m_sName.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_sName;
    std::string m_sOld;
    bool m_bHadValue;
};

#endif
