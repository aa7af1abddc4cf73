// The sample Java program of the demo: packed into Sample.jar, registered with Marbloom and
// started by opening the JAR.
package com.example.hello;

public final class Greeter {
  public static void main(String[] args) {
    System.out.println("Hello from Sample.jar, started by Marbloom! Arguments: " + String.join(" | ", args));
  }
}
