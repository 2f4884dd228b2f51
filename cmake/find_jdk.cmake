# TUFT_JDK_HOME: the JDK for the processor being built for. The JNI headers' jni_md.h and the
# libjvm that the JNI tests embed must match the target, so a cross build takes the target's
# copy (Debian installs each architecture's JDK as /usr/lib/jvm/java-N-openjdk-ARCH).
# Set TUFT_JDK_HOME to use another JDK.
if(NOT TUFT_JDK_HOME)
  if(TUFT_JDK_ARCH)
    set(jdk_arch "${TUFT_JDK_ARCH}")
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set(jdk_arch amd64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    set(jdk_arch arm64)
  else()
    set(jdk_arch "${CMAKE_SYSTEM_PROCESSOR}")
  endif()
  # The JDK 17 the game's Java side is built with, else the newest there is.
  file(GLOB jdk_candidates LIST_DIRECTORIES true "/usr/lib/jvm/java-*-openjdk-${jdk_arch}")
  list(SORT jdk_candidates COMPARE NATURAL ORDER DESCENDING)
  set(jdk_found "")
  foreach(jdk IN LISTS jdk_candidates)
    if(EXISTS "${jdk}/include/jni.h")
      if(NOT jdk_found OR jdk MATCHES "/java-17-openjdk-")
        set(jdk_found "${jdk}")
      endif()
    endif()
  endforeach()
  if(NOT jdk_found)
    message(FATAL_ERROR "No JDK for ${jdk_arch} in /usr/lib/jvm (scripts/setup.sh installs one); "
                        "set TUFT_JDK_HOME to use another")
  endif()
  set(TUFT_JDK_HOME "${jdk_found}" CACHE PATH "JDK used for JNI headers and the JNI tests")
  message(STATUS "JDK for ${jdk_arch}: ${TUFT_JDK_HOME}")
endif()
