/* The smallest program there is: it starts and ends. Its time and resident
   memory are what any program costs before it does anything. */
int main(void) {
    return 0;
}
